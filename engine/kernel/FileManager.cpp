/*
 * Resolves paths against a base folder, edits path text, works on disk files and folders, and
 * serves the game's data files either as loose files on disk or from packs. The constructor opens
 * the packs once: the pack appended to the executable first, then every ".pak" in the data folder
 * in name order. OpenFile and Exists prefer a loose file on disk to any packed copy. FindInPacks
 * strips the data folder prefix and asks the packs in the order they were opened. ListFiles merges
 * the disk and pack listings into one sorted list without duplicates.
 */
#include "engine/kernel/FileManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/kernel/ContainerHelpers.h"
#include "engine/kernel/Error.h"
#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileTextual.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/PackFile.h"
#include "engine/kernel/StringHelpers.h"
#include "platform/WinCrtFiles.h"
#include "platform/WinFiles.h"
#include "platform/WinFolders.h"

namespace Vantor {

namespace {

// An empty folder becomes a lone backslash, the root folder, which is why the listing functions
// refuse an empty folder.
std::wstring WithBackslash(const std::wstring& folder) {
    return (!folder.empty() && folder.back() == L'\\') ? folder : folder + L'\\';
}

// Calls `visit` with the lower-cased name and the folder flag of each entry of a folder,
// "." and ".." included, in the order the run-time returns them.
void WalkFolder(const std::wstring& folder, const std::function<void(const std::wstring&, bool)>& visit) {
    _wfinddata_t data;
    // A result of -1 means no entry or an unreadable folder; then visit is never called and no
    // handle needs closing.
    intptr_t search = _wfindfirst((folder + L"*.*").c_str(), &data);
    if (search == -1) return;
    do {
        visit(ToLower(std::wstring(data.name)), (data.attrib & _A_SUBDIR) != 0);
    } while (_wfindnext(search, &data) == 0);
    _findclose(search);
}

bool IsDotEntry(const std::wstring& name) { return name == L"." || name == L".."; }

}  // namespace


bool FileManager::IsAbsolutePath(const std::wstring& path) {
    // Either a "\\server" start or a colon at index 1, so "C:file" also counts as absolute.
    return path.size() >= 2 && ((path[0] == L'\\' && path[1] == L'\\') || path[1] == L':');
}

std::wstring FileManager::GetAbsolutePath(const std::wstring& path) {
    if (IsAbsolutePath(path)) return path;
    const FileManager* manager = Instance();
    // Without a registered manager, relative paths resolve against the executable's folder.
    return (manager ? manager->baseFolder_ : GetExecutableFolder()) + L"\\" + path;
}

std::wstring FileManager::GetExecutableFolder() {
    wchar_t buffer[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // GetModuleFileNameW returns MAX_PATH when it truncates, so the length is capped to keep the
    // string within the written text.
    std::wstring path(buffer, length < MAX_PATH ? length : MAX_PATH - 1);
    size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring FileManager::GetUserDataFolder() {
    wchar_t buffer[MAX_PATH] = {};
    // If the shell cannot give the folder (CSIDL_FLAG_CREATE lets it create a missing one), the
    // executable's folder stands in.
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK)
        return GetExecutableFolder();
    return buffer;
}

std::wstring FileManager::GetFolder(const std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    // "a\b\c.txt" gives "a\b"; a name without a backslash gives an empty folder.
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring FileManager::GetFileName(const std::wstring& path) {
    size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FileManager::GetExtension(const std::wstring& path) {
    size_t point = path.rfind(L'.');
    // Only the text after the last dot: "c.tar.gz" gives "gz".
    return point == std::wstring::npos ? std::wstring() : path.substr(point + 1);
}

void FileManager::ChangeExtension(std::wstring& path, const std::wstring& extension) {
    size_t point = path.rfind(L'.');
    if (point != std::wstring::npos) {
        // An empty extension removes the dot too: "a.txt" becomes "a"; with "png" it becomes
        // "a.png". A dotless path gains a dot only for a non-empty extension.
        path.erase(extension.empty() ? point : point + 1);
        path += extension;
    } else if (!extension.empty()) {
        path += L'.' + extension;
    }
}

bool FileManager::HasExtension(const std::wstring& path, const std::wstring& extension) {
    // A case-insensitive comparison, so "A.PNG" has the extension "png", and an empty extension
    // matches a dotless path.
    return ToLower(GetExtension(path)) == ToLower(extension);
}

std::wstring FileManager::CombinePath(const std::wstring& folder, const std::wstring& path) {
    std::wstring combined = path;
    // Joined only when both parts are non-empty; an empty path stays empty.
    if (!folder.empty() && !path.empty()) combined = WithBackslash(folder) + path;
    for (;;) {
        // Each ".." removes itself and the folder before it. "a\b\..\c": up 4, the slash found at
        // 1, so five characters go and "a\c" is left. "b\..\c" has no earlier slash, so the first
        // five characters go and "c" is left. A ".." at index 0 or 1 stops the loop and stays.
        size_t up = combined.find(L"..");
        if (up == std::wstring::npos || up < 2) break;
        size_t slash = combined.rfind(L'\\', up - 2);
        if (slash != std::wstring::npos)
            combined.erase(slash, up + 2 - slash);  // "\folder\.."
        else
            combined.erase(0, up + 3);  // "folder\..\"; erase stops at the end of the text
    }
    return combined;
}

// Access mode 0 tests existence only.
bool FileManager::ExistsOnDisk(const std::wstring& path) { return _waccess(path.c_str(), 0) == 0; }

bool FileManager::IsReadOnlyOnDisk(const std::wstring& path) {
    // Mode 2 tests write permission; a missing file is never read-only.
    return ExistsOnDisk(path) && _waccess(path.c_str(), 2) != 0;
}

void FileManager::CreateFolders(const std::wstring& path) {
    // Creates the folder named by each prefix that ends before a backslash, so the text after the
    // last one is taken as a file name. "C:\a\b\f.txt" tries "C:", "C:\a" and "C:\a\b". Failures,
    // such as a folder that already exists, are ignored.
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == L'\\' && i > 0) CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

void FileManager::DeletePath(const std::wstring& path) {
    // An empty path would name the root folder once a backslash is appended.
    if (path.empty() || _wremove(path.c_str()) == 0) return;
    std::vector<std::wstring> files;
    ListFilesOnDisk(path, L"", false, files);
    for (const std::wstring& file : files) _wremove(file.c_str());
    std::vector<std::wstring> folders;
    ListSubFolders(path, folders);
    for (const std::wstring& folder : folders) DeletePath(folder);
    _wrmdir(path.c_str());
}

bool FileManager::DeleteFile(const std::wstring& path) { return _wremove(path.c_str()) == 0; }

bool FileManager::MoveFile(const std::wstring& source, const std::wstring& target, bool replace) {
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (replace) flags |= MOVEFILE_REPLACE_EXISTING;
    return MoveFileExW(source.c_str(), target.c_str(), flags) != FALSE;
}

void FileManager::ListFilesOnDisk(const std::wstring& folder, const std::wstring& pattern, bool recursive,
                                  std::vector<std::wstring>& files) {
    if (folder.empty()) return;  // would list the root folder
    const std::wstring prefix = WithBackslash(folder);
    std::wstring wanted = pattern;
    MakeLower(wanted);
    // "*.*" means no filter. Any other pattern is matched as a lower-case substring of the
    // lower-cased name, not as a wildcard, so ".pak" also matches "a.pak.bak".
    if (wanted == L"*.*") wanted.clear();
    WalkFolder(prefix, [&](const std::wstring& name, bool isFolder) {
        if (isFolder) {
            // The dot entries are skipped, or the walk would descend into the folder itself or its
            // parent.
            if (recursive && !IsDotEntry(name)) ListFilesOnDisk(prefix + name, wanted, true, files);
        } else if (wanted.empty() || name.find(wanted) != std::wstring::npos) {
            files.push_back(prefix + name);
        }
    });
}

void FileManager::ListSubFolders(const std::wstring& folder, std::vector<std::wstring>& folders) {
    if (folder.empty()) return;
    const std::wstring prefix = WithBackslash(folder);
    WalkFolder(prefix, [&](const std::wstring& name, bool isFolder) {
        if (isFolder && !IsDotEntry(name)) folders.push_back(prefix + name);
    });
}

// ---- Data access: loose files and packs ----

FileManager::FileManager(const std::wstring& baseFolder, bool usePacks, const std::wstring& dataFolderName,
                         std::uint32_t packCacheLimit)
    : baseFolder_(baseFolder.empty() ? GetExecutableFolder() : baseFolder),
      dataFolder_(ToLower(dataFolderName) + L"\\") {
    // A manager made only to resolve paths may exist before any log.
    if (MessageManager* log = MessageManager::Instance()) log->PrintMessage("Initialization of File Manager...");
    // Without packs every file is read from disk.
    if (!usePacks) return;
    // The executable's pack is opened first, so it answers before any data-folder pack that holds
    // the same name.
    OpenExecutablePack(packCacheLimit);
    OpenDataFolderPacks(packCacheLimit);
}

FileManager::~FileManager() {
    // The manager owns every pack it opened.
    DeleteAllAndClear(packs_);
}

// GetAbsolutePath's rule with this manager's base folder: the constructor runs before
// the engine registers the manager.
std::wstring FileManager::Absolute(const std::wstring& path) const {
    return IsAbsolutePath(path) ? path : baseFolder_ + L"\\" + path;
}

void FileManager::OpenExecutablePack(std::uint32_t packCacheLimit) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    const std::wstring executable(buffer, std::min<DWORD>(length, MAX_PATH - 1));

    // The executable ends with the pack, its length L as a u32 and "APC".
    std::uint32_t packLength = 0;
    std::uint32_t fileSize = 0;
    try {
        FileBinary file(executable);
        fileSize = file.GetSize();
        // A file shorter than the seven-byte trailer cannot carry a pack.
        if (fileSize < 7) return;
        char trailer[7];
        file.Seek(0, static_cast<std::int32_t>(fileSize - 7));
        file.Read(trailer, 1, 7);
        if (std::memcmp(trailer + 4, "APC", 3) != 0) return;
        // The length comes from the trailer's first four bytes in the machine's byte order.
        std::memcpy(&packLength, trailer, 4);
    } catch (const Error&) {
        return;  // no readable executable, no pack of its own
    }
    // The pack must fit before the trailer: with a file size of 1000, L 993 starts at offset 0,
    // and L 994 is refused.
    if (packLength > fileSize - 7) {
        PackFile::LogRefusal(executable, "Incorrect pack file format");
        return;
    }
    try {
        packs_.push_back(new PackFile(executable, fileSize - 7 - packLength, packLength, packCacheLimit));
    } catch (const Error&) {
        // The pack reader logged why; the game runs without the executable's pack.
    }
}

void FileManager::OpenDataFolderPacks(std::uint32_t packCacheLimit) {
    std::vector<std::wstring> packFiles;
    // The data folder holds its trailing backslash, which WithBackslash keeps.
    ListFilesOnDisk(Absolute(dataFolder_), L".pak", false, packFiles);
    // Name order fixes which of two packs holding the same name answers.
    std::sort(packFiles.begin(), packFiles.end());
    for (const std::wstring& packFile : packFiles) {
        try {
            packs_.push_back(new PackFile(packFile, 0, 0, packCacheLimit));
        } catch (const Error&) {
            // Logged by the pack reader; skipped.
        }
    }
}

FileBinary* FileManager::OpenFile(const std::wstring& path, bool write, std::uint32_t cacheLimit,
                                  int flushMode) const {
    if (write) {
        // A written file's folders are made first; a write never looks in the packs.
        CreateFolders(Absolute(path));
        return new FileBinary(path, 1, 0, 0, nullptr, true, nullptr, 0, flushMode);
    }
    std::uint32_t size = 0;
    const std::uint8_t* memory = nullptr;
    bool ownsMemory = true;
    EngineFile* sharedFile = nullptr;
    std::uint32_t baseOffset = 0;
    // Without packs the disk answers anyway: no look before the opening.
    if (!packs_.empty() && !ExistsOnDisk(Absolute(path)) &&
        FindInPacks(path, &size, &memory, &ownsMemory, &sharedFile, &baseOffset))
        return new FileBinary(path, 0, cacheLimit, size, memory, ownsMemory, sharedFile, baseOffset);
    // Reached when the disk has the file, there are no packs, or no pack has it; then the disk
    // opening is tried anyway.
    return new FileBinary(path, 0, cacheLimit);
}

FileTextual* FileManager::OpenTextFile(const std::wstring& path, int mode, TextEncoding encoding,
                                       int flushMode) const {
    // Any non-zero mode opens the file for writing.
    return new FileTextual(OpenFile(path, mode != 0, kTextCacheLimit, flushMode), mode, encoding);
}

bool FileManager::Exists(const std::wstring& path) const {
    return ExistsOnDisk(Absolute(path)) || FindInPacks(path);
}

bool FileManager::FindInPacks(const std::wstring& path, std::uint32_t* size, const std::uint8_t** memory,
                              bool* ownsMemory, EngineFile** sharedFile, std::uint32_t* baseOffset) const {
    std::wstring name = ToLower(path);
    // The lookup is case-insensitive, and doubled backslashes collapse. With the data folder
    // "data\", "Data\\Tex\a.png" becomes "tex\a.png".
    ReplaceAll(name, L"\\\\", L"\\");
    // Only paths below the data folder, written relative to the base folder, are packed.
    if (name.compare(0, dataFolder_.size(), dataFolder_) != 0) return false;
    name.erase(0, dataFolder_.size());

    for (const PackFile* pack : packs_) {
        // The first pack holding the name wins, in opening order.
        if (!pack->Contains(name)) continue;
        // Null out-pointers ask for less; Exists passes none. A non-null memory pointer needs the
        // other three to be non-null too.
        if (size != nullptr) pack->GetSize(name, *size);
        if (memory != nullptr) pack->Locate(name, *memory, *ownsMemory, *sharedFile, *baseOffset);
        return true;
    }
    return false;
}

void FileManager::ListFiles(const std::wstring& folder, const std::wstring& pattern, bool recursive,
                            std::vector<std::wstring>& files) const {
    std::vector<std::wstring> found;
    const std::wstring absolute = Absolute(folder);
    ListFilesOnDisk(absolute, pattern, recursive, found);
    // Written like the folder the caller gave.
    const std::size_t prefix = absolute.size() - folder.size();
    for (std::wstring& file : found) file.erase(0, prefix);

    // Unlike FindInPacks, this comparison is case-sensitive, so packs are only listed for a
    // relative, lower-case folder below the data folder.
    if (folder.compare(0, dataFolder_.size(), dataFolder_) == 0) {
        const std::wstring inPack = folder.substr(dataFolder_.size());
        std::vector<std::wstring> packed;
        for (const PackFile* pack : packs_) pack->ListFiles(inPack, pattern, recursive, packed);
        for (const std::wstring& name : packed) found.push_back(dataFolder_ + name);
    }

    // Sorting lets unique drop a name found both on disk and in a pack, but only when the case
    // matches too.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    files = std::move(found);
}

std::wstring FileManager::GetDataPath(const std::wstring& path) const {
    // A relative path is placed below the data folder.
    return IsAbsolutePath(path) ? path : dataFolder_ + path;
}

std::wstring FileManager::StripDataFolder(const std::wstring& path) const {
    // The prefix comparison is case-sensitive, so "Data\x" keeps its prefix.
    return path.compare(0, dataFolder_.size(), dataFolder_) == 0 ? path.substr(dataFolder_.size()) : path;
}

}  // namespace Vantor
