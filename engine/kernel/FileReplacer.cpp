/*
 * Replaces a disk file through a temporary file in the same folder. Replace hands the temporary
 * path to the caller's writer, renames the result over the target in one step, and deletes the
 * temporary file when a FileError breaks off. The temporary name is built from the target's own
 * name, so RemoveLeftovers can find such names in a folder again by their fixed start and end.
 */
#include "engine/kernel/FileReplacer.h"

#include <string_view>
#include <vector>

#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"

namespace Vantor {

namespace {

constexpr std::wstring_view kTemporaryStart = L"~";
constexpr std::wstring_view kTemporaryEnd = L".saving";

// Whether a file name has the form GetTemporaryPath gives: the start, a name whose
// points became underscores, the end.
bool IsTemporaryName(std::wstring_view name) {
    // The name must be longer than start and end together, so "~.saving" itself does not count;
    // "~save_dat.saving" passes, while "~save.dat.saving" fails, since GetTemporaryPath never
    // leaves a point in the middle.
    if (name.size() <= kTemporaryStart.size() + kTemporaryEnd.size() || !name.starts_with(kTemporaryStart) ||
        !name.ends_with(kTemporaryEnd))
        return false;
    name.remove_suffix(kTemporaryEnd.size());
    return name.find(L'.') == std::wstring_view::npos;
}

}  // namespace

FileReplacer::FileReplacer(const std::wstring& path) : path_(FileManager::GetAbsolutePath(path)) {}

void FileReplacer::Replace(const Writer& writeTemporary) const {
    const std::wstring temporary = GetTemporaryPath();
    try {
        writeTemporary(temporary);
        if (!FileManager::MoveFile(temporary, path_, true))
            throw FileError("Failed to rename " + QuotedPath(temporary) + " file");
    } catch (const FileError&) {
        FileManager::DeleteFile(temporary);
        throw;
    }
}

void FileReplacer::RemoveLeftovers(const std::wstring& folder) {
    std::vector<std::wstring> files;
    // The disk listing only narrows to names holding ".saving" anywhere; IsTemporaryName then
    // keeps only the exact form.
    FileManager::ListFilesOnDisk(folder, std::wstring(kTemporaryEnd), false, files);
    MessageManager* log = MessageManager::Instance();
    for (const std::wstring& file : files) {
        if (!IsTemporaryName(FileManager::GetFileName(file))) continue;
        if (FileManager::DeleteFile(file))
            log->PrintWarning("Unfinished save " + QuotedPath(file) + " removed");
        else
            log->PrintError("Failed to remove unfinished save " + QuotedPath(file));
    }
}

std::wstring FileReplacer::GetTemporaryPath() const {
    const std::wstring name = Replaced(FileManager::GetFileName(path_), L".", L"_");
    return FileManager::GetFolder(path_) + L"\\" + std::wstring(kTemporaryStart) + name + std::wstring(kTemporaryEnd);
}

}  // namespace Vantor
