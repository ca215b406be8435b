// Fuzzes the settings file (`Vantor::Config`): the input is the .ini file, loaded into a
// fresh configuration with the engine's own variables; then variables of every type are
// registered under the first words of the input's lines (taking up the lines that waited
// for them) and the frame passes run (a "reset_config" line resets everything). The file
// is saved and loaded back twice: a save may tidy what it read once (a value in which
// dropping doubled blanks made "//", which the next reading takes for a comment), but
// from then on every save must load back to the same bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/kernel/Config.h"
#include "fuzz/file_fuzz_support.h"
#include "platform/WinPaths.h"

namespace {

constexpr std::size_t kMaxNames = 16;

using Type = Vantor::ConfigVariableType;

struct ConfigWorkspace : fuzzing::Workspace {
    ConfigWorkspace() { OpenFileManager(); }

    std::string ReadSaved() const {
        std::ifstream file(HostPath("fuzz.ini"), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

// The storage an owner hands over, one of each type, for every name registered.
struct Storage {
    std::int32_t number = 0;
    float fraction = 0.0f;
    bool flag = false;
    std::string text;
};

// The first word of each line (as the line executor cuts it: up to a blank or a
// backslash), at most kMaxNames of them.
std::vector<std::string> FirstWords(const std::string& input) {
    std::vector<std::string> names;
    std::istringstream lines(input);
    std::string line;
    while (names.size() < kMaxNames && std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \\");
        if (start == std::string::npos) continue;
        const std::size_t end = line.find_first_of(" \\", start);
        names.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ConfigWorkspace workspace;
    workspace.WriteFile("fuzz.ini", data, size);
    const std::vector<std::string> names = FirstWords(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::unique_ptr<Storage>> storage;
    {
        Vantor::Config config(platform::ToWindowsPath(workspace.HostPath()), L"fuzz", false, "1024x768x32", false, true);
        config.Load();
        constexpr std::array<Type, 5> kTypes = {Type::Int, Type::Float, Type::Bool, Type::String, Type::Command};
        for (std::size_t i = 0; i < names.size(); ++i) {
            Storage& owner = *storage.emplace_back(std::make_unique<Storage>());
            const Type type = kTypes[i % kTypes.size()];
            void* place = type == Type::Int      ? static_cast<void*>(&owner.number)
                          : type == Type::Float  ? static_cast<void*>(&owner.fraction)
                          : type == Type::Bool   ? static_cast<void*>(&owner.flag)
                          : type == Type::String ? static_cast<void*>(&owner.text)
                                                 : nullptr;
            config.RegisterVariable(names[i], type, i % 7 == 3, true, place, "0", i % 2 == 0);
        }
        for (int frame = 0; frame < 2; ++frame) {
            config.BeginFrame();
            config.EndFrame();
        }
        std::string saves[3];
        for (std::string& saved : saves) {
            config.Save();
            saved = workspace.ReadSaved();
            config.Load();
        }
        if (saves[1] != saves[2]) std::abort();
    }
    workspace.ClearLog();
    return 0;
}
