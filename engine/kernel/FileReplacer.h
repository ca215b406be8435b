#pragma once
// Puts a new version of a disk file in place of the old one without ever harming the
// old one: the new file is written under a temporary name in the same folder, pushed
// to the disk, and renamed over the old one in one step, after which the folder is
// flushed too. Whatever fails on the way, or a crash, leaves the old file as it was.

#include <functional>
#include <string>

namespace Vantor {

class FileReplacer {
public:
    // Writes the whole new file at the temporary path it is handed and pushes it to
    // the disk (FileBinary::Flush), throwing FileError on any failure.
    using Writer = std::function<void(const std::wstring& temporaryPath)>;

    // A relative path lies below the file manager's base folder.
    explicit FileReplacer(const std::wstring& path);

    // Runs the writer, then renames its file over the path. On a FileError the
    // temporary file is deleted and the error thrown on.
    void Replace(const Writer& writeTemporary) const;

    // Deletes the temporary files that replacements cut short (by a crash or a kill)
    // left in the folder, naming each in the log; a file not named as a temporary file
    // is never touched.
    static void RemoveLeftovers(const std::wstring& folder);

private:
    // In the same folder: "~", the file name with its points made underscores, and
    // ".saving", so that it never carries the extension its kind is looked for by.
    std::wstring GetTemporaryPath() const;

    std::wstring path_;
};

}  // namespace Vantor
