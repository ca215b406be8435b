/*
 * Answers the executable's path and the application-data folder as Windows paths, and derives a
 * per-user session folder from that same data folder. Each answer starts from an override held in
 * a function-local static and set through platform::seam, where an empty text means no override.
 * Without an override, the answers fall back to /proc/self/exe and the XDG data folder.
 * SessionFolder and SessionFolderSource read the same override and environment variables, so the
 * source text shows whether the session folder's name could change.
 */
#include "platform/WinFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/FailureInjection.h"
#include "platform/Utf.h"
#include "platform/WinError.h"

namespace {

std::wstring& ExecutableOverride() {
    static std::wstring path;
    return path;
}

std::wstring& UserDataOverride() {
    static std::wstring path;
    return path;
}

std::wstring ExecutablePath() {
    if (!ExecutableOverride().empty()) return ExecutableOverride();
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed readlink gives an empty path, which GetModuleFileNameW reports as
    // ERROR_FILE_NOT_FOUND.
    return error ? std::wstring() : platform::ToWindowsPath(self.string());
}

std::optional<std::string> XdgDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return std::nullopt;
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size) {
    std::wstring path = ExecutablePath();
    if (path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (size == 0 || !buffer) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The terminator needs a unit too: a 10-unit path in a 10-unit buffer is cut to 9 units, and
    // the call returns 10.
    if (path.size() >= size) {
        path.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(buffer, path.size());
    buffer[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
    // Any folder other than CSIDL_APPDATA, with or without the create flag, gives E_INVALIDARG.
    if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_APPDATA || !path) return E_INVALIDARG;
    if (platform::ShouldFail("SHGetFolderPathW")) return E_FAIL;
    std::optional<std::string> host = platform::UserDataFolder((folder & CSIDL_FLAG_CREATE) != 0);
    if (!host) return E_FAIL;
    std::wstring windowsPath = platform::ToWindowsPath(*host);
    // A path that would not fit in MAX_PATH units together with its terminator fails instead of
    // being cut.
    if (windowsPath.size() >= MAX_PATH) return E_FAIL;
    windowsPath.copy(path, windowsPath.size());
    path[windowsPath.size()] = 0;
    return S_OK;
}

namespace platform {

std::optional<std::string> UserDataFolder(bool create) {
    std::optional<std::string> host =
        UserDataOverride().empty() ? XdgDataFolder() : ToHostPath(UserDataOverride());
    if (!host) return std::nullopt;
    std::error_code error;
    if (create) std::filesystem::create_directories(*host, error);
    // The folder must be present afterwards, so a failed create or a file in its place gives none.
    // The error_code keeps both calls from throwing.
    if (!std::filesystem::is_directory(*host, error)) return std::nullopt;
    return host;
}

std::optional<std::string> SessionFolder() {
    const std::optional<std::string> userData =
        UserDataOverride().empty() ? XdgDataFolder() : ToHostPath(UserDataOverride());
    // FNV-1a of the folder's path keeps the name short enough for socket addresses.
    std::string normal = std::filesystem::path(userData.value_or("")).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : normal) hash = (hash ^ c) * 1099511628211ull;
    char name[17];
    // Sixteen hex digits plus the terminator fill the 17-byte buffer exactly.
    std::snprintf(name, sizeof(name), "%016llx", static_cast<unsigned long long>(hash));
    const char* temporary = std::getenv("TMPDIR");
    const std::string user = std::string(temporary && *temporary == '/' ? temporary : "/tmp") + "/morvane-" +
                             std::to_string(getuid());
    // Only the user reaches the user's folder.
    mkdir(user.c_str(), 0700);
    struct stat status {};
    // mkdir's result is not checked, since the folder may already exist. The stat then requires a
    // folder owned by this user, so one left by another user in the shared temporary folder is
    // refused.
    if (stat(user.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != getuid())
        return std::nullopt;
    const std::string folder = user + "/" + name;
    mkdir(folder.c_str(), 0700);
    // The inner folder's owner is not checked; it lies inside the user folder verified above.
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return folder;
}

std::string SessionFolderSource() {
    std::string source = Utf16ToUtf8(UserDataOverride());
    // Zero bytes separate the parts, so text moving from one variable to the next changes the
    // source.
    for (const char* variable : {"XDG_DATA_HOME", "HOME", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        source += '\0';
        source += value ? value : "";
    }
    return source;
}

}  // namespace platform

namespace platform::seam {

void SetExecutablePath(const std::wstring& windowsPath) { ExecutableOverride() = windowsPath; }
void SetUserDataFolder(const std::wstring& windowsPath) { UserDataOverride() = windowsPath; }

}  // namespace platform::seam
