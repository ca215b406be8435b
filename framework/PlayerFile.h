#pragma once
// One of the framework's own files in the player-data folder (a profile, the profile
// index, the high-score table), read and written whole through its kind's header.
//
// A save never harms the previous file (Vantor::FileReplacer): whatever fails on the
// way, or a crash, leaves the old file as it was.
// A file that turns out to be damaged or of another version can be set aside under a
// free name, so that the fresh file written in its place does not destroy what the
// player may still want.

#include <cstddef>
#include <functional>
#include <string>

namespace Vantor {
class FileBinary;
class FileError;
}

namespace GameFramework {

class FileHeader;

class PlayerFile {
public:
    using Body = std::function<void(Vantor::FileBinary&)>;

    // The most characters a name may have in the folder, and the longest name of a
    // player file: it leaves room for the ending of the name its copy is set aside
    // under (".damaged1000" at most), the longest of the names made from it.
    static constexpr std::size_t kFileSystemNameLimit = 255;
    static constexpr std::size_t kLongestName = kFileSystemNameLimit - 12;

    // The header is not owned and must outlive this object; the path is absolute.
    PlayerFile(const FileHeader& header, const std::wstring& path);

    const std::wstring& GetPath() const { return path_; }

    // Opens the file through the header (exact version) and hands the stream to the
    // reader; every fault is thrown as Vantor::FileError.
    void Read(const Body& readBody) const;
    // Writes header and body and puts the file in place. A failure deletes the
    // temporary file, logs one error line naming the file and returns false. Refused
    // the same way for a damaged file that could not be set aside.
    bool Write(const Body& writeBody) const;
    // For a file that failed to read with the error: an existing file is renamed to
    // the first free name of path + ".damaged", ".damaged2", ... with a warning naming
    // both files, the reason, and the file as damaged or, for a FileVersionError, as of
    // another version. One that cannot be renamed stays, with an error line, and from
    // then on this object never writes over it. A missing file needs nothing: false,
    // and nothing is logged.
    bool SetAside(const Vantor::FileError& error);

private:
    void WriteTemporary(const std::wstring& temporary, const Body& writeBody) const;

    const FileHeader& header_;
    std::wstring path_;
    bool keptDamaged_ = false;
};

}  // namespace GameFramework
