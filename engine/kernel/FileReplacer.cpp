#include "engine/kernel/FileReplacer.h"

#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/StringHelpers.h"

namespace Vantor {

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

std::wstring FileReplacer::GetTemporaryPath() const {
    const std::wstring name = Replaced(FileManager::GetFileName(path_), L".", L"_");
    return FileManager::GetFolder(path_) + L"\\~" + name + L".saving";
}

}  // namespace Vantor
