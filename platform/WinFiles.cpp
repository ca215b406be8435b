/*
 * Implements kernel32 file calls on Linux descriptors. CreateFileW turns the access and
 * disposition into open flags, resolves the Windows path to a host path and wraps the descriptor
 * in an OpenFile kept in the handle table. ReadFile, WriteFile, SetFilePointer, GetFileSize and
 * FlushFileBuffers find that object again through FileOf. A file opened for reading only, without
 * write sharing, keeps its size and its own file pointer, so its reads come from a read-ahead
 * block filled by pread rather than from the descriptor's offset. Each call sets the last error,
 * ERROR_SUCCESS included.
 */
#include "platform/WinFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/FailureInjection.h"
#include "platform/FileAttributes.h"
#include "platform/WinError.h"
#include "platform/WinPaths.h"

namespace {

// Owns one descriptor and closes it on destruction, so it cannot be copied. With steadySize_ set,
// pointer_ replaces the descriptor's offset, and block_ holds the file's bytes from blockStart_ up
// to blockStart_ + blockLength_.
class OpenFile : public platform::KernelObject {
public:
    // steadySize: the file's size when no one may change the file while it is open.
    // Such a file is read through a read-ahead block, as the system's file cache makes
    // small reads cheap on Windows, and its file pointer is kept here.
    OpenFile(int descriptor, bool canRead, bool canWrite, bool writeThrough, std::optional<std::uint64_t> steadySize)
        : descriptor_(descriptor), canRead_(canRead), canWrite_(canWrite), writeThrough_(writeThrough),
          steadySize_(steadySize) {}
    ~OpenFile() override {
        // Write-through data is flushed once here, when the handle goes away, rather than after
        // each WriteFile.
        if (canWrite_ && writeThrough_) fdatasync(descriptor_);
        close(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Descriptor() const { return descriptor_; }
    bool CanRead() const { return canRead_; }
    bool CanWrite() const { return canWrite_; }

    // Reads up to count bytes at the file pointer and moves the pointer past them.
    // The bytes read (0 at the end of the file), or -1 with errno set.
    ssize_t Read(char* data, std::size_t count) {
        // Without a steady size the descriptor's own offset is used, so reads and SetFilePointer
        // go through read and lseek.
        if (!steadySize_) return ::read(descriptor_, data, count);
        // A miss happens when the pointer lies outside the cached range. The block stays valid
        // across pointer moves because no one may change the file while this handle is open.
        if (pointer_ < blockStart_ || pointer_ >= blockStart_ + blockLength_) {
            const std::size_t capacity = BlockCapacity();
            // Requests of at least a block skip the cache. For example, with a 64 KiB block a
            // 100000-byte read is a single pread of 100000 bytes, and the old block is kept.
            if (count >= capacity) {  // straight to the caller
                const ssize_t got = ReadAt(data, count);
                if (got > 0) pointer_ += static_cast<std::uint64_t>(got);
                return got;
            }
            // Allocated on the first miss and then reused; its capacity cannot change, since
            // steadySize_ is fixed.
            if (!block_) block_ = std::make_unique<char[]>(capacity);
            const ssize_t got = ReadAt(block_.get(), capacity);
            // At the end of the file pread gives 0, and that is passed straight up, as is -1 with
            // errno; the block is left as it was.
            if (got <= 0) return got;
            blockStart_ = pointer_;
            blockLength_ = static_cast<std::size_t>(got);
        }
        // Copies only what the block holds past the pointer, so a call may return less than asked
        // and ReadFile loops for the rest. For example, a block at 0 of 65536 bytes, pointer 65000
        // and count 1000 moves 536 bytes.
        const std::size_t moved = std::min<std::size_t>(count, blockStart_ + blockLength_ - pointer_);
        std::memcpy(data, block_.get() + (pointer_ - blockStart_), moved);
        pointer_ += moved;
        return static_cast<ssize_t>(moved);
    }

    // The file pointer, or -1 with errno set.
    std::int64_t Pointer() const {
        return steadySize_ ? static_cast<std::int64_t>(pointer_) : lseek(descriptor_, 0, SEEK_CUR);
    }
    bool MovePointer(std::int64_t target) {
        if (!steadySize_) return lseek(descriptor_, target, SEEK_SET) >= 0;
        // A steady file only records the target. A position past the end is allowed, and a later
        // read there gives 0.
        pointer_ = static_cast<std::uint64_t>(target);
        return true;
    }
    // The size, or -1 with errno set.
    std::int64_t Size() const {
        // The size taken at opening, which holds because no writer can exist for such a file.
        if (steadySize_) return static_cast<std::int64_t>(*steadySize_);
        struct stat info;
        return fstat(descriptor_, &info) == 0 ? info.st_size : -1;
    }

private:
    static constexpr std::uint64_t kReadAheadBytes = 64 * 1024;

    std::size_t BlockCapacity() const {
        // The block covers the whole file when the file is smaller than 64 KiB, and is at least
        // one byte. For example, a 10000-byte file reads through a 10000-byte block and an empty
        // file through a 1-byte block.
        return static_cast<std::size_t>(std::clamp<std::uint64_t>(*steadySize_, 1, kReadAheadBytes));
    }
    ssize_t ReadAt(char* data, std::size_t count) const {
        // pread leaves the descriptor's offset untouched, which is why pointer_ is the only
        // position a steady file has.
        return pread(descriptor_, data, count, static_cast<off_t>(pointer_));
    }

    int descriptor_;
    bool canRead_;
    bool canWrite_;
    bool writeThrough_;
    std::optional<std::uint64_t> steadySize_;
    std::uint64_t pointer_ = 0;
    std::unique_ptr<char[]> block_;
    std::uint64_t blockStart_ = 0;
    std::size_t blockLength_ = 0;
};

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

std::string ParentFolder(const std::string& host) {
    std::string::size_type slash = host.rfind('/');
    // The folder part of a host path: "a/b" gives "a", "/b" gives "/", and a bare name gives ".".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : host.substr(0, slash));
}

// ENOENT means a missing file when the folder exists, else a missing path.
DWORD MissingError(const std::string& host) {
    struct stat info;
    std::string parent = ParentFolder(host);
    // For example, "/x/y/z" gives ERROR_FILE_NOT_FOUND when /x/y is a folder, and
    // ERROR_PATH_NOT_FOUND when /x/y is missing or is a file.
    return (stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD ErrorOfOpen(int error, const std::string& host) {
    return error == ENOENT ? MissingError(host) : platform::ErrorFromErrno(error);
}

// Opens a file the disposition creates when it is missing; the last error tells
// whether it was there. -1 on failure, with the last error set.
int OpenToCreate(const std::string& host, int flags, bool reportsExisting) {
    struct stat before;
    // This stat also records whether the file was there before open, which the last error reports
    // after success.
    const bool existed = stat(host.c_str(), &before) == 0;
    if (existed && S_ISDIR(before.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    const int descriptor = open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int error = errno;
        // Within this file, EEXIST can only come from CREATE_NEW's O_EXCL.
        SetLastError(error == EEXIST ? ERROR_FILE_EXISTS : ErrorOfOpen(error, host));
        return -1;
    }
    SetLastError(reportsExisting && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return descriptor;
}

// Opens a file that must exist, and gives its size. The path as written usually
// exists and is tried first: a file opened costs no look before it. Only when it is
// missing are the components matched without regard to case. -1 on failure, with the
// last error set.
int OpenExisting(const wchar_t* path, const std::string& exact, int flags, std::optional<std::uint64_t>& size) {
    std::string host = exact;
    int descriptor = open(host.c_str(), flags | O_CLOEXEC);
    int error = errno;
    // Only a missing component starts the case-blind search. Other errors, such as EACCES, are
    // reported against the exact path.
    if (descriptor < 0 && (error == ENOENT || error == ENOTDIR)) {
        host = platform::ToHostPath(path).value_or(exact);
        // When the case-blind search finds nothing better, or fails, the exact path comes back and
        // open is not repeated, so the first errno stands.
        if (host != exact) {
            descriptor = open(host.c_str(), flags | O_CLOEXEC);
            error = errno;
        }
    }
    if (descriptor < 0) {
        SetLastError(ErrorOfOpen(error, host));
        return -1;
    }
    struct stat info;
    // A folder can be opened read-only on Linux, so it is caught after open and its descriptor
    // closed again.
    if (fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(descriptor);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    SetLastError(ERROR_SUCCESS);
    return descriptor;
}

OpenFile* FileOf(HANDLE handle) {
    OpenFile* file = platform::FindHandleOf<OpenFile>(handle);
    // An unknown handle, or one holding no OpenFile, sets ERROR_INVALID_HANDLE, and each caller
    // returns at once with that error.
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (platform::ShouldFail("CreateFileW")) {
        SetLastError(ERROR_GEN_FAILURE);
        return INVALID_HANDLE_VALUE;
    }
    const bool canRead = (access & GENERIC_READ) != 0;
    const bool canWrite = (access & GENERIC_WRITE) != 0;
    // Access with neither GENERIC bit still opens read-only, but CanRead is then false, so
    // ReadFile refuses.
    int flags = canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING:
        if (!canWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }

    const bool creates = (flags & O_CREAT) != 0;
    // Creating dispositions resolve the path case-blind from the start. The others begin from the
    // exact form, and OpenExisting falls back only when that form is missing.
    const std::optional<std::string> host = creates ? platform::ToHostPath(path) : platform::ToExactHostPath(path);
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::optional<std::uint64_t> size;
    const bool reportsExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    // Only OpenExisting fills size, so created files never get a steady size.
    const int descriptor = creates ? OpenToCreate(*host, flags, reportsExisting) : OpenExisting(path, *host, flags, size);
    if (descriptor < 0) return INVALID_HANDLE_VALUE;
    // Without FILE_SHARE_WRITE no one else may write the file while this handle is open.
    if (canWrite || (shareMode & FILE_SHARE_WRITE) != 0) size.reset();
    const bool writeThrough = (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) != 0;
    return platform::AddHandle(std::make_unique<OpenFile>(descriptor, canRead, canWrite, writeThrough, size));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, DWORD* read, LPOVERLAPPED overlapped) {
    // The count is zeroed first, so every failure, even a bad handle, leaves it at 0.
    if (read) *read = 0;
    OpenFile* file = FileOf(handle);
    if (!file) return FALSE;
    if (overlapped || (!buffer && toRead > 0)) return Fail(ERROR_INVALID_PARAMETER);
    if (!file->CanRead()) return Fail(ERROR_ACCESS_DENIED);
    if (platform::ShouldFail("ReadFile")) return Fail(ERROR_GEN_FAILURE);
    DWORD done = 0;
    // Loops because Read may return less than asked, for example at the end of a read-ahead block.
    // EINTR retries, and 0 ends the loop at the end of the file with TRUE and a partial count.
    while (done < toRead) {
        ssize_t n = file->Read(static_cast<char*>(buffer) + done, toRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // A failure partway still reports the bytes already placed in the buffer.
            if (read) *read = done;
            return Fail(platform::ErrorFromErrno(errno));
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (read) *read = done;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, DWORD* written, LPOVERLAPPED overlapped) {
    if (written) *written = 0;
    OpenFile* file = FileOf(handle);
    if (!file) return FALSE;
    if (overlapped || (!buffer && toWrite > 0)) return Fail(ERROR_INVALID_PARAMETER);
    if (!file->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
    if (platform::ShouldFail("WriteFile")) return Fail(ERROR_GEN_FAILURE);
    DWORD done = 0;
    // Short writes are continued until all is written. A write of 0 bytes is taken as a full disk,
    // so the loop cannot spin.
    while (done < toWrite) {
        ssize_t n = ::write(file->Descriptor(), static_cast<const char*>(buffer) + done, toWrite - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (written) *written = done;
            return Fail(n < 0 ? platform::ErrorFromErrno(errno) : ERROR_DISK_FULL);
        }
        done += static_cast<DWORD>(n);
    }
    if (written) *written = done;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
    OpenFile* file = FileOf(handle);
    if (!file) return INVALID_SET_FILE_POINTER;
    // With a high part, the two LONGs form one signed 64-bit distance: high 0xFFFFFFFF and low
    // 0xFFFFFFFE give -2. Without one, distance is sign-extended, so -1 moves back one byte.
    int64_t offset = distanceHigh ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                         static_cast<uint32_t>(distance))
                                  : distance;
    int64_t base = 0;
    if (moveMethod == FILE_CURRENT) {
        base = file->Pointer();
    } else if (moveMethod == FILE_END) {
        base = file->Size();
    } else if (moveMethod != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Pointer and Size give -1 with errno set on failure, so a negative base is an error rather
    // than a position.
    if (base < 0) {
        SetLastError(platform::ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    int64_t target = base + offset;
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // 0xFFFFFFFF is INVALID_SET_FILE_POINTER, so the largest position the 32-bit form can return
    // is one less.
    if (!distanceHigh && target > 0xFFFFFFFELL) {
        // The 32-bit form cannot report such a position.
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (!file->MovePointer(target)) {
        SetLastError(platform::ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    // For example, target 0x100000010 returns 0x10 and sets *distanceHigh to 1.
    if (distanceHigh) *distanceHigh = static_cast<LONG>(target >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(target & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE handle, DWORD* sizeHigh) {
    OpenFile* file = FileOf(handle);
    if (!file) return INVALID_FILE_SIZE;
    // For a steady file this is the size at opening; otherwise fstat reads it now.
    const std::int64_t size = file->Size();
    if (size < 0) {
        SetLastError(platform::ErrorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(size) >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL FlushFileBuffers(HANDLE handle) {
    OpenFile* file = FileOf(handle);
    if (!file) return FALSE;
    if (!file->CanWrite()) return Fail(ERROR_ACCESS_DENIED);
    if (platform::ShouldFail("FlushFileBuffers")) return Fail(ERROR_GEN_FAILURE);
    if (fdatasync(file->Descriptor()) != 0) return Fail(platform::ErrorFromErrno(errno));
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags) {
    if (!existing || !target) return Fail(ERROR_INVALID_PARAMETER);
    if (platform::ShouldFail("MoveFileExW")) return Fail(ERROR_GEN_FAILURE);
    std::optional<std::string> from = platform::ToHostPath(existing);
    std::optional<std::string> to = platform::ToHostPath(target);
    if (!from || !to) return Fail(ERROR_PATH_NOT_FOUND);
    struct stat info;
    // The source must exist, and ErrorOfOpen tells a missing file from a missing path.
    if (stat(from->c_str(), &info) != 0) return Fail(ErrorOfOpen(errno, *from));
    // An existing target is checked for its kind, the replace flag and read-only before rename
    // runs, since rename itself would replace it.
    if (stat(to->c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
        if (platform::IsReadOnly(info)) return Fail(ERROR_ACCESS_DENIED);
    }
    // rename replaces an existing target in one step, which gives the atomic replacement; its
    // errors are judged against the target's path.
    if (rename(from->c_str(), to->c_str()) != 0) return Fail(ErrorOfOpen(errno, *to));
    if (flags & MOVEFILE_WRITE_THROUGH) {
        // Syncing the target's parent folder makes the new folder entry durable. The file's own
        // data is not flushed by this call.
        int descriptor = open(ParentFolder(*to).c_str(), O_RDONLY | O_DIRECTORY);
        if (descriptor < 0) return Fail(platform::ErrorFromErrno(errno));
        bool synced = fsync(descriptor) == 0;
        // errno is saved before close can change it.
        int error = errno;
        close(descriptor);
        if (!synced) return Fail(platform::ErrorFromErrno(error));
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    if (!path) return Fail(ERROR_INVALID_PARAMETER);
    if (platform::ShouldFail("CreateDirectoryW")) return Fail(ERROR_GEN_FAILURE);
    std::optional<std::string> host = platform::ToHostPath(path);
    if (!host) return Fail(ERROR_PATH_NOT_FOUND);
    if (mkdir(host->c_str(), 0777) != 0) {
        int error = errno;
        // Both errno values mean the parent is missing or is not a folder. Other errors, EEXIST
        // among them, go through ErrorFromErrno.
        return Fail(error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND : platform::ErrorFromErrno(error));
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
