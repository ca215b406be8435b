#pragma once
// A file that cannot be opened, read or written, or whose format is broken.

#include <string>

#include "engine/kernel/Error.h"
#include "engine/kernel/StringHelpers.h"

namespace Vantor {

class FileError : public Error {
public:
    explicit FileError(const std::string& text) : Error(text) {}
    FileError(const FileError& other) = default;

    // The text as a caller logs it for the file at the path: after the quoted path,
    // unless the text names the path already (an opening error's does, a format
    // error's does not).
    std::string TextNaming(const std::wstring& path) const {
        const std::string quoted = QuotedPath(path);
        return GetText().find(quoted) != std::string::npos ? GetText() : quoted + ": " + GetText();
    }
};

}  // namespace Vantor
