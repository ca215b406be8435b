/*
 * Tests the layer's Win32 file calls over host files: CreateFileW with its dispositions and share
 * modes, ReadFile, WriteFile, SetFilePointer, CreateDirectoryW and MoveFileExW, with results read
 * through GetLastError. Each test works in its own temporary folder. Windows paths built by PathOf
 * reach host names whatever their case, and results are checked on the host through TempFolder and
 * std::filesystem. Failures are forced through platform::seam, whose counts apply to the next
 * calls of the named function.
 */
#include "platform/WinFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/FailureInjection.h"
#include "platform/WinError.h"
#include "platform/WinPaths.h"
#include "tests/support/TempFolder.h"

namespace {

class WinFilesTest : public ::testing::Test {
protected:
    std::wstring PathOf(const std::wstring& relative) const {
        return platform::ToWindowsPath(temp_.Path().string()) + L"\\" + relative;
    }
    // Shares reading only, so every reader opened here does not share writing and goes through the
    // read-ahead path tested below.
    HANDLE Open(const std::wstring& relative, DWORD access, DWORD disposition, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
        return CreateFileW(PathOf(relative).c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
    }
    // Sizes the buffer from GetFileSize but reads from the current pointer, then trims to the
    // count actually read.
    std::string ReadAll(HANDLE file) {
        std::string bytes(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
        bytes.resize(read);
        return bytes;
    }

    testsupport::TempFolder temp_;
};

TEST_F(WinFilesTest, OpeningAWindowsPathReachesTheFileWhateverItsCase) {
    temp_.WriteFile("data/ui/x.txt", "hello");
    HANDLE file = Open(L"DATA\\Ui\\X.TXT", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 5u);
    EXPECT_EQ(ReadAll(file), "hello");
    // At the end a read succeeds with nothing read.
    char byte;
    // Starts at 7 so the check shows ReadFile sets the count to 0 at the end instead of leaving
    // it.
    DWORD read = 7;
    EXPECT_TRUE(ReadFile(file, &byte, 1, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(WinFilesTest, DispositionsHaveTheirWindowsMeanings) {
    // An empty optional means the named file must not exist after the case.
    const std::optional<std::string> absent;
    // One open per row: CREATE_ALWAYS over old.bin, reached here as "OLD.BIN", succeeds, empties
    // it and still sets ERROR_ALREADY_EXISTS; CREATE_NEW on it fails with ERROR_FILE_EXISTS and
    // leaves its ten bytes.
    struct Case {
        const wchar_t* name;
        DWORD disposition;
        bool opens;
        DWORD lastError;
        std::optional<std::string> contentAfter;  // of the named file; none when it does not exist
    } cases[] = {
        {L"OLD.BIN", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
        {L"new.bin", CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
        {L"new.bin", CREATE_NEW, true, ERROR_SUCCESS, ""},
        {L"Old.bin", CREATE_NEW, false, ERROR_FILE_EXISTS, "0123456789"},
        {L"old.BIN", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "0123456789"},
        {L"new.bin", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
        {L"new.bin", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, absent},
        {L"nofolder\\x.bin", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND, absent},
        {L"new.bin", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, absent},
        {L"old.bin", TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        // Every case starts from the same state, old.bin with ten bytes and no new.bin, because
        // earlier cases create or empty them.
        temp_.WriteFile("old.bin", "0123456789");
        std::filesystem::remove(temp_.Path() / "new.bin");
        // The existence and content checks go through this host path, so they test the file the
        // Windows name actually reached.
        std::string host = platform::ToHostPath(PathOf(c.name)).value();
        SCOPED_TRACE(std::to_string(c.disposition) + " " + host);
        HANDLE file = Open(c.name, GENERIC_WRITE, c.disposition);
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        // Checked on success too, as a successful open sets ERROR_SUCCESS or ERROR_ALREADY_EXISTS.
        EXPECT_EQ(GetLastError(), c.lastError);
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(file));
        }
        EXPECT_EQ(std::filesystem::exists(host), c.contentAfter.has_value());
        if (c.contentAfter) {
            // Drops the temp folder and its separator to get the relative name ReadFile takes,
            // e.g. ".../old.bin" becomes "old.bin".
            EXPECT_EQ(temp_.ReadFile(host.substr(temp_.Path().string().size() + 1)), *c.contentAfter);
        }
    }
}

TEST_F(WinFilesTest, WritingThenReadingBack) {
    HANDLE file = Open(L"out.bin", GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "abcdef", 6, &written, nullptr));
    EXPECT_EQ(written, 6u);
    // Back at offset 0, "XY" overwrites the first two bytes, giving "XYcdef" rather than a longer
    // file.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_TRUE(WriteFile(file, "XY", 2, &written, nullptr));
    EXPECT_TRUE(FlushFileBuffers(file));
    // A handle without read access refuses to read.
    char buffer[4];
    DWORD read = 0;
    // The handle was opened with GENERIC_WRITE only.
    EXPECT_FALSE(ReadFile(file, buffer, 4, &read, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(temp_.ReadFile("out.bin"), "XYcdef");
}

TEST_F(WinFilesTest, MovingTheFilePointer) {
    temp_.WriteFile("ten.bin", "0123456789");
    HANDLE file = Open(L"ten.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
    EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_CURRENT), 5u);
    // From the end of the ten-byte file, -1 lands on 9; reading '9' then leaves the pointer at 10.
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_END), 9u);
    char byte = 0;
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, &byte, 1, &read, nullptr));
    EXPECT_EQ(byte, '9');
    // From 10, -20 would give -10, which is refused with INVALID_SET_FILE_POINTER.
    EXPECT_EQ(SetFilePointer(file, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 10u);  // a refused move changes nothing
    // Beyond the end is allowed.
    EXPECT_EQ(SetFilePointer(file, 20, nullptr, FILE_BEGIN), 20u);
    EXPECT_TRUE(CloseHandle(file));
}

// A reader that does not share writing reads through a read-ahead block; every read,
// small or large, across its edges, after any move of the pointer, gives the file's bytes.
TEST_F(WinFilesTest, ReadingInPiecesAndJumpsGivesTheFileBytes) {
    std::string content(200000, '\0');
    // The pattern repeats only every 251 bytes, so a read from a shifted offset gives other bytes.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
    temp_.WriteFile("big.bin", content);
    HANDLE file = Open(L"big.bin", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), content.size());
    // Each step moves the pointer, then reads count bytes.
    struct Step {
        DWORD moveMethod;  // FILE_CURRENT with 0: no move
        LONG distance;
        DWORD count;
    } steps[] = {
        {FILE_CURRENT, 0, 8},        {FILE_CURRENT, 0, 13},          {FILE_BEGIN, 65530, 12},
        {FILE_CURRENT, -40, 3},      {FILE_CURRENT, 0, 100000},      {FILE_END, -5, 20},
        {FILE_BEGIN, 10, 1},         {FILE_CURRENT, 70000, 70000},   {FILE_BEGIN, 199999, 1},
    };
    // Traced: reads end at 8, then 21; a read from 65530 to 65542 crosses 65536; -40 gives 65502;
    // 100000 bytes end at 165505; end -5 gives 199995, where only 5 of the 20 bytes exist; 10 then
    // 70011; the last ends at 200000.
    std::size_t position = 0;
    for (const Step& step : steps) {
        const DWORD moved = SetFilePointer(file, step.distance, nullptr, step.moveMethod);
        // Mirrors the three move methods on the position the test tracks itself.
        const std::int64_t base = step.moveMethod == FILE_BEGIN ? 0
                                  : step.moveMethod == FILE_END ? static_cast<std::int64_t>(content.size())
                                                                : static_cast<std::int64_t>(position);
        position = static_cast<std::size_t>(base + step.distance);
        SCOPED_TRACE(std::to_string(position) + " + " + std::to_string(step.count));
        EXPECT_EQ(moved, position);
        std::string bytes(step.count, '\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, bytes.data(), step.count, &read, nullptr));
        // substr stops at the end of the content, so near the end the expected text is short and
        // read must match its length.
        const std::string expected = content.substr(std::min(position, content.size()), step.count);
        EXPECT_EQ(bytes.substr(0, read), expected);
        position += read;
        // The pointer advances by the bytes returned, not by however much the read-ahead block
        // took from the file.
        EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), position);
    }
    EXPECT_TRUE(CloseHandle(file));
}

// A reader that shares writing sees at once what another handle writes.
TEST_F(WinFilesTest, AReaderSharingWritingSeesWhatIsWritten) {
    temp_.WriteFile("log.txt", "ab");
    // Sharing writing lets the writer below open the file while this handle is open; its one-byte
    // read leaves the pointer at 1.
    HANDLE reader = CreateFileW(PathOf(L"log.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    char byte = 0;
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(reader, &byte, 1, &read, nullptr));
    HANDLE writer = Open(L"log.txt", GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The writer starts at 0, so "xyz" replaces "ab" and the file grows to three bytes.
    EXPECT_TRUE(WriteFile(writer, "xyz", 3, &written, nullptr));
    EXPECT_TRUE(CloseHandle(writer));
    EXPECT_EQ(GetFileSize(reader, nullptr), 3u);
    char rest[4] = {};
    // From offset 1 the reader gets "yz", the bytes written after its first read.
    EXPECT_TRUE(ReadFile(reader, rest, 4, &read, nullptr));
    EXPECT_EQ(std::string(rest, read), "yz");
    EXPECT_TRUE(CloseHandle(reader));
}

TEST_F(WinFilesTest, FoldersAndBadHandles) {
    EXPECT_TRUE(CreateDirectoryW(PathOf(L"Sub").c_str(), nullptr));
    // Folder names compare ignoring case, so "SUB" already exists.
    EXPECT_FALSE(CreateDirectoryW(PathOf(L"SUB").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(PathOf(L"a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // The parent "sub" reaches "Sub", and the new folder keeps the case given.
    EXPECT_TRUE(CreateDirectoryW(PathOf(L"sub\\Deeper").c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(temp_.Path() / "Sub" / "Deeper"));

    // Opening a folder as a file is refused with ERROR_ACCESS_DENIED.
    EXPECT_EQ(Open(L"sub", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    HANDLE file = Open(L"f", GENERIC_WRITE, CREATE_ALWAYS);
    EXPECT_TRUE(CloseHandle(file));
    // A second close of the same handle fails with ERROR_INVALID_HANDLE, and later calls on it
    // fail as well.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(CreateFileW(L"C:\\nowhere.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(WinFilesTest, InjectedFailures) {
    // Only the next CreateFileW fails; the open after it succeeds.
    platform::seam::FailNextCalls("CreateFileW", 1);
    EXPECT_EQ(Open(L"a", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    HANDLE file = Open(L"a", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    platform::seam::FailNextCalls("WriteFile", 1);
    // Starts at 5 to show a failed WriteFile sets the count to 0; the failed write adds no bytes,
    // so the file ends as "abc".
    DWORD written = 5;
    EXPECT_FALSE(WriteFile(file, "abc", 3, &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(WriteFile(file, "abc", 3, &written, nullptr));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(temp_.ReadFile("a"), "abc");
}

TEST_F(WinFilesTest, FailuresCanWaitForSuccessfulCallsFirst) {
    HANDLE file = Open(L"a", GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Lets two WriteFile calls succeed and fails the third only, so "c" is lost and the file reads
    // "abd".
    platform::seam::FailCallsAfter("WriteFile", 2, 1);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "a", 1, &written, nullptr));
    EXPECT_TRUE(WriteFile(file, "b", 1, &written, nullptr));
    EXPECT_FALSE(WriteFile(file, "c", 1, &written, nullptr));
    EXPECT_TRUE(WriteFile(file, "d", 1, &written, nullptr));
    platform::seam::FailNextCalls("FlushFileBuffers", 1);
    EXPECT_FALSE(FlushFileBuffers(file));
    // An injected failure reports ERROR_GEN_FAILURE.
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(temp_.ReadFile("a"), "abd");
}

TEST_F(WinFilesTest, MovingAFileReplacesOnlyWhenAsked) {
    temp_.WriteFile("new", "fresh");
    temp_.WriteFile("old", "stale");
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused and left as it was.
    EXPECT_FALSE(MoveFileExW(PathOf(L"new").c_str(), PathOf(L"old").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(temp_.ReadFile("old"), "stale");

    platform::seam::FailNextCalls("MoveFileExW", 1);
    // An injected failure leaves the target unchanged even when replacing is asked.
    EXPECT_FALSE(MoveFileExW(PathOf(L"new").c_str(), PathOf(L"old").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(temp_.ReadFile("old"), "stale");

    // "NEW" reaches "new"; the target takes its content and the source is gone.
    EXPECT_TRUE(MoveFileExW(PathOf(L"NEW").c_str(), PathOf(L"old").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(temp_.ReadFile("old"), "fresh");
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "new"));

    // A missing source fails with ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(MoveFileExW(PathOf(L"new").c_str(), PathOf(L"other").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    std::filesystem::create_directory(temp_.Path() / "folder");
    // A folder is never replaced by a file; the source keeps its content.
    EXPECT_FALSE(MoveFileExW(PathOf(L"old").c_str(), PathOf(L"folder").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(temp_.ReadFile("old"), "fresh");
}

TEST_F(WinFilesTest, AReadOnlyFileIsNotReplacedWhoeverAsks) {
    // As on Windows, whose read-only attribute binds an administrator too: the tests run
    // as root, whom the file system would let replace it.
    temp_.WriteFile("new", "fresh");
    temp_.WriteFile("kept", "the owner's");
    std::filesystem::permissions(temp_.Path() / "kept", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // With the owner's write bit removed the move is refused and both files keep their content.
    EXPECT_FALSE(MoveFileExW(PathOf(L"new").c_str(), PathOf(L"kept").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(temp_.ReadFile("kept"), "the owner's");
    EXPECT_EQ(temp_.ReadFile("new"), "fresh");
    // Only the owner's write permission counts.
    std::filesystem::permissions(temp_.Path() / "kept", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(temp_.Path() / "kept", std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // The owner's write bit is back while group and others lack theirs, and the replace now
    // succeeds.
    EXPECT_TRUE(MoveFileExW(PathOf(L"new").c_str(), PathOf(L"kept").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(temp_.ReadFile("kept"), "fresh");
}

}  // namespace
