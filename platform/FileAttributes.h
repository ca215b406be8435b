#pragma once
// The Windows attributes of a file as the Linux file system holds them.

#include <sys/stat.h>

namespace platform {

// Windows' read-only attribute binds whoever asks, an administrator too: here it is the
// owner's write permission turned off, which refuses root as well. A folder is never
// read-only this way.
inline bool IsReadOnly(const struct stat& info) { return !S_ISDIR(info.st_mode) && (info.st_mode & S_IWUSR) == 0; }

}  // namespace platform
