#pragma once
// A file of the right kind whose header names another version: nothing in it need be
// damaged, its format is another version's.

#include "engine/kernel/FileError.h"

namespace GameFramework {

class FileVersionError : public Vantor::FileError {
public:
    using FileError::FileError;
};

}  // namespace GameFramework
