// Fuzzes the platform's registry store (the text file behind RegOpenKeyExW and
// RegQueryValueExW) as the engine reads it: the input is the store; the installation
// key's "Version" and "InstallPath" and every key and value name the input's sections
// and lines give are read through Vantor::ReadRegistryString from both roots, and each
// value is asked for its size, into a buffer one byte too small and into one that fits.
// The sizes must agree, a text never passes the reader's buffer, and no key stays open.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/Registry.h"
#include "fuzz/file_fuzz_support.h"
#include "platform/Utf.h"
#include "platform/WinError.h"
#include "platform/WinFolders.h"
#include "platform/WinRegistry.h"

namespace {

constexpr std::size_t kMaxNames = 4;
// The engine reader's buffer: 8192 bytes.
constexpr std::size_t kLongestText = 4096;
const std::wstring kInstallationKey = L"SOFTWARE\\Maker\\Game";

void Check(bool holds) {
    if (!holds) std::abort();
}

struct RegistryWorkspace : fuzzing::Workspace {
    RegistryWorkspace() {
        CreateFolder("user");
        platform::seam::SetUserDataFolder(platform::ToWindowsPath(HostPath("user")));
    }
};

// The key paths of the input's "[...]" lines below their root, and the names before
// "=" of its other lines; each list ends with the installation key, respectively the
// installation's value names and the empty name.
std::pair<std::vector<std::wstring>, std::vector<std::wstring>> NamesIn(const std::string& store) {
    std::vector<std::wstring> keys;
    std::vector<std::wstring> values;
    std::size_t start = 0;
    while (start < store.size() && (keys.size() < kMaxNames || values.size() < kMaxNames)) {
        std::size_t end = store.find('\n', start);
        if (end == std::string::npos) end = store.size();
        const std::string line = store.substr(start, end - start);
        start = end + 1;
        const std::size_t open = line.find('[');
        const std::size_t close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos && open < close) {
            const std::string path = line.substr(open + 1, close - open - 1);
            const std::size_t slash = path.find('\\');
            if (keys.size() < kMaxNames) keys.push_back(platform::Utf8ToUtf16(slash == std::string::npos ? "" : path.substr(slash + 1)));
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos && values.size() < kMaxNames) {
            values.push_back(platform::Utf8ToUtf16(line.substr(0, equals)));
        }
    }
    keys.push_back(kInstallationKey);
    values.insert(values.end(), {L"Version", L"InstallPath", L""});
    return {keys, values};
}

// The value's size, then a read into a buffer one byte short of it and one that fits.
void QueryAllWays(HKEY root, const std::wstring& key, const std::wstring& value) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        Check(opened == nullptr);
        return;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(opened, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> bytes(size + 1);
        if (size > 0) {
            DWORD shortSize = size - 1;
            Check(RegQueryValueExW(opened, value.c_str(), nullptr, nullptr, bytes.data(), &shortSize) ==
                  static_cast<LSTATUS>(ERROR_MORE_DATA));
            Check(shortSize == size);
        }
        DWORD fullSize = size;
        Check(RegQueryValueExW(opened, value.c_str(), nullptr, nullptr, bytes.data(), &fullSize) == ERROR_SUCCESS);
        Check(fullSize == size);
    }
    Check(RegCloseKey(opened) == ERROR_SUCCESS);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static RegistryWorkspace workspace;
    workspace.WriteFile("user/morvane-registry.txt", data, size);
    const auto [keys, values] = NamesIn(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::wstring& key : keys) {
        for (const std::wstring& value : values) {
            std::wstring text = L"unchanged";
            if (Vantor::ReadRegistryString(key, value, text)) Check(text.size() < kLongestText);
            else Check(text == L"unchanged");
            for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) QueryAllWays(root, key, value);
        }
    }
    Check(platform::seam::OpenRegistryKeyCount() == 0);
    return 0;
}
