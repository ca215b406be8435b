/*
 * Reads and writes one player file through its kind's FileHeader. Read opens the file and lets the
 * caller's body reader consume the stream; Write hands a temporary path from Vantor::FileReplacer
 * to WriteTemporary, which writes header and body there. SetAside renames a file that failed to
 * read out of the way. keptDamaged_ ties the two: once a damaged file could not be renamed, every
 * later Write on the same object is refused.
 */
#include "framework/PlayerFile.h"

#include <cctype>
#include <memory>

#include "engine/kernel/FileBinary.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/FileReplacer.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "framework/FileHeader.h"
#include "framework/FileVersionError.h"

namespace GameFramework {

namespace {

// Enough for every damaged copy a player could collect.
constexpr int kSetAsideNames = 1000;

std::string Quoted(const std::wstring& path) { return "\"" + Vantor::ToNarrow(path) + "\""; }

// The file as the log names it when it is set aside: a file of another version is not
// called damaged, as nothing in it need be.
std::string Described(const std::wstring& path, const Vantor::FileError& error) {
    // The dynamic_cast tells the version error apart from every other FileError.
    if (dynamic_cast<const FileVersionError*>(&error) != nullptr) return Quoted(path) + " file of another version";
    return "damaged " + Quoted(path) + " file";
}

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::wstring SetAsideName(const std::wstring& path, int attempt) {
    // Attempt 0 gives ".damaged", attempt 1 ".damaged2", and attempt 999 ".damaged1000", the 12
    // characters kLongestName keeps free.
    return path + L".damaged" + (attempt == 0 ? L"" : Vantor::ToWideString(attempt + 1, 0));
}

}  // namespace

PlayerFile::PlayerFile(const FileHeader& header, const std::wstring& path) : header_(header), path_(path) {}

void PlayerFile::Read(const Body& readBody) const {
    const std::unique_ptr<Vantor::FileBinary> file(header_.Open(path_, 0));
    readBody(*file);
    // Reached only when the reader returns; an exception skips Close, and the unique_ptr still
    // frees the stream.
    header_.Close(file.get());
}

bool PlayerFile::Write(const Body& writeBody) const {
    Vantor::MessageManager* log = Vantor::MessageManager::Instance();
    if (keptDamaged_) {
        log->PrintError("Not saving " + Quoted(path_) + " file over its damaged copy");
        return false;
    }
    try {
        Vantor::FileReplacer(path_).Replace(
            [this, &writeBody](const std::wstring& temporary) { WriteTemporary(temporary, writeBody); });
        // Reached only when the replacement finished; any FileError from writing or putting the
        // file in place lands in the catch.
        return true;
    } catch (const Vantor::FileError& error) {
        log->PrintError("Failed to save " + Quoted(path_) + " file (" + error.GetText() + ")");
        return false;
    }
}

void PlayerFile::WriteTemporary(const std::wstring& temporary, const Body& writeBody) const {
    const std::unique_ptr<Vantor::FileBinary> file(header_.Open(temporary, 1));
    writeBody(*file);
    header_.Close(file.get());
    file->Flush();
}

bool PlayerFile::SetAside(const Vantor::FileError& error) {
    if (!Vantor::FileManager::ExistsOnDisk(path_)) return false;
    Vantor::MessageManager* log = Vantor::MessageManager::Instance();
    const std::string file = Described(path_, error);
    const std::string reason = " (" + error.GetText() + ")";
    for (int attempt = 0; attempt < kSetAsideNames; ++attempt) {
        const std::wstring aside = SetAsideName(path_, attempt);
        // A name already on disk is passed over, and a failed move goes on to the next name.
        if (Vantor::FileManager::ExistsOnDisk(aside) || !Vantor::FileManager::MoveFile(path_, aside, false)) continue;
        log->PrintWarning(Capitalised(file) + " set aside as " + Quoted(aside) + reason);
        return true;
    }
    // The file exists, so the result is still true; the flag makes this object's Write refuse from
    // now on.
    keptDamaged_ = true;
    log->PrintError("Failed to set " + file + " aside, it is kept and not written over" + reason);
    return true;
}

}  // namespace GameFramework
