/*
 * Checks the FileManager path helpers in three groups. The first is plain string functions on
 * backslash paths. The second is lookups that depend on the registered manager or on the platform
 * seams for the executable path and the user data folder. The third is disk operations run inside
 * a fresh temporary folder. The disk tests build their files through the fixture's TempFolder and
 * check the results with std::filesystem; names are matched without regard to letter case, and
 * listings come back lower-cased.
 */
#include "engine/kernel/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FailureInjection.h"
#include "platform/WinFolders.h"
#include "tests/engine/kernel/FileTestSupport.h"
#include "tests/support/PathOverridesEnd.h"
#include "tests/support/TempFolder.h"

namespace {

using Vantor::FileManager;

struct PathCase {
    const wchar_t* path;
    const wchar_t* expected;
};

// GetFolder and GetFileName split at the last backslash: with none, the folder is empty and the
// file name is the whole path.
TEST(FileManagerPathsTest, FolderFileNameAndExtension) {
    EXPECT_EQ(FileManager::GetFolder(L"a\\b\\c.txt"), L"a\\b");
    EXPECT_EQ(FileManager::GetFolder(L"c.txt"), L"");
    EXPECT_EQ(FileManager::GetFileName(L"a\\b\\c.txt"), L"c.txt");
    EXPECT_EQ(FileManager::GetFileName(L"c.txt"), L"c.txt");
    EXPECT_EQ(FileManager::GetExtension(L"a\\b.txt"), L"txt");
    EXPECT_EQ(FileManager::GetExtension(L"a.b\\c"), L"b\\c");  // the last point anywhere in the path
    EXPECT_EQ(FileManager::GetExtension(L"a\\b"), L"");
    // HasExtension ignores letter case, and only the part after the last point counts, so
    // "main.xml.bak" has the extension "bak", not "xml".
    EXPECT_TRUE(FileManager::HasExtension(L"Data\\Windows\\Main.XML", L"xml"));
    EXPECT_FALSE(FileManager::HasExtension(L"main.xml.bak", L"xml"));
}

// ChangeExtension works in place: an empty extension drops the point as well, and a path with no
// point gets one appended. In "a.d\\b" the last point lies in the folder, so everything after it,
// file name included, gives way to "xml".
TEST(FileManagerPathsTest, ChangeExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* extension;
        const wchar_t* expected;
    } cases[] = {
        {L"a\\b.txt", L"xml", L"a\\b.xml"},
        {L"a\\b.txt", L"", L"a\\b"},
        {L"a\\b", L"xml", L"a\\b.xml"},
        {L"a\\b", L"", L"a\\b"},
        {L"a.d\\b", L"xml", L"a.xml"},
    };
    for (const Case& c : cases) {
        std::wstring path = c.path;
        FileManager::ChangeExtension(path, c.extension);
        EXPECT_EQ(path, c.expected) << std::wstring(c.path) << " + " << c.extension;
    }
}

// A ".." removes the folder before it, and one with nothing left to remove stays at the front. For
// "x" + "..\\..\\y" the first ".." removes "x" and the second stays, giving "..\\y". A path that
// resolves to nothing, such as "a" + "..", gives the empty string, and so does an empty path even
// with a folder.
TEST(FileManagerPathsTest, CombinePathJoinsAndResolvesParentFolders) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"a\\", L"b", L"a\\b"},
        {L"a", L"b", L"a\\b"},
        {L"", L"b", L"b"},
        {L"a", L"", L""},
        {L"a\\b", L"..\\c", L"a\\c"},
        {L"x", L"..\\..\\y", L"..\\y"},
        {L"C:\\games\\cafe\\data", L"..\\..\\save\\p.prf", L"C:\\games\\save\\p.prf"},
        {L"data\\ui", L"..\\..\\..\\z", L"..\\z"},
        {L"a", L"..", L""},
        {L"..\\a", L"b", L"..\\a\\b"},  // a ".." at the start stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileManager::CombinePath(c.folder, c.path), c.expected) << c.folder << " + " << c.path;
}

// GetAbsolutePath keeps a path that starts with a drive letter and colon or with two backslashes;
// any other path gets the registered manager's base folder and one backslash put in front.
TEST(FileManagerPathsTest, AbsolutePathsAreKeptAndRelativeOnesGoBehindTheBaseFolder) {
    filetest::FreshLog();  // the manager logs its start
    FileManager manager(L"C:\\Games\\Cafe");
    // Registering the local manager makes its base folder the one that relative paths resolve
    // against.
    FileManager::Instance(&manager);
    EXPECT_EQ(FileManager::GetAbsolutePath(L"C:\\x"), L"C:\\x");
    EXPECT_EQ(FileManager::GetAbsolutePath(L"\\\\server\\x"), L"\\\\server\\x");
    EXPECT_EQ(FileManager::GetAbsolutePath(L"data\\x"), L"C:\\Games\\Cafe\\data\\x");
    EXPECT_EQ(FileManager::GetAbsolutePath(L"\\x"), L"C:\\Games\\Cafe\\\\x");  // one backslash is not absolute
    EXPECT_FALSE(FileManager::IsAbsolutePath(L"C"));
}

// GetExecutableFolder cuts the module path at its last backslash; a path with no backslash comes
// back whole, as the second seam value shows.
TEST(FileManagerPathsTest, ExecutableFolderIsTheModulePathUpToItsLastBackslash) {
    testsupport::PathOverridesEnd end;
    platform::seam::SetExecutablePath(L"C:\\Games\\Cafe\\game.exe");
    EXPECT_EQ(FileManager::GetExecutableFolder(), L"C:\\Games\\Cafe");
    // An empty base folder makes the manager take the executable folder as its base.
    FileManager defaultBase(L"");
    EXPECT_EQ(defaultBase.GetBaseFolder(), L"C:\\Games\\Cafe");
    platform::seam::SetExecutablePath(L"game.exe");
    EXPECT_EQ(FileManager::GetExecutableFolder(), L"game.exe");
}

// The first call returns the seam's folder and creates it on disk, since AppData did not exist in
// the fresh temporary folder. When the next SHGetFolderPathW call fails, the executable folder is
// returned instead.
TEST(FileManagerPathsTest, UserDataFolderFallsBackOnTheExecutableFolder) {
    testsupport::TempFolder temp;
    testsupport::PathOverridesEnd end;
    const std::wstring appData = platform::ToWindowsPath(temp.Path().string()) + L"\\AppData";
    platform::seam::SetUserDataFolder(appData);
    platform::seam::SetExecutablePath(L"C:\\Games\\Cafe\\game.exe");
    EXPECT_EQ(FileManager::GetUserDataFolder(), appData);
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "AppData"));
    platform::seam::FailNextCalls("SHGetFolderPathW", 1);
    EXPECT_EQ(FileManager::GetUserDataFolder(), L"C:\\Games\\Cafe");
}

TEST(FileManagerPathsTest, RelativePathWithoutAManagerGoesBehindTheExecutableFolder) {
    // Without a registered manager the executable folder takes the base folder's place. A manager
    // still registered by an earlier test in the same process would change the result, so the test
    // skips then.
    if (FileManager::Instance()) GTEST_SKIP() << "a file manager was registered earlier in this process";
    testsupport::PathOverridesEnd end;
    platform::seam::SetExecutablePath(L"C:\\Games\\Cafe\\game.exe");
    EXPECT_EQ(FileManager::GetAbsolutePath(L"data\\x"), L"C:\\Games\\Cafe\\data\\x");
}

class FileManagerDiskTest : public ::testing::Test {
protected:
    // The temporary folder's path in Windows form, on which every disk path below is built.
    std::wstring Root() const { return platform::ToWindowsPath(temp_.Path().string()); }
    // Strips Root() and the separator after it from each path, so the expectations do not depend
    // on where the temporary folder lies. No path may be shorter than Root() plus one character,
    // or substr throws std::out_of_range.
    std::vector<std::wstring> Relative(const std::vector<std::wstring>& paths) const {
        std::vector<std::wstring> relative;
        for (const std::wstring& path : paths) relative.push_back(path.substr(Root().size() + 1));
        return relative;
    }

    testsupport::TempFolder temp_;
};

// "DATA\\Ui\\X.TXT" finds the file written as data/ui/x.txt, and a folder is found the same way.
TEST_F(FileManagerDiskTest, ExistenceIgnoresLetterCase) {
    temp_.WriteFile("data/ui/x.txt", "x");
    EXPECT_TRUE(FileManager::ExistsOnDisk(Root() + L"\\DATA\\Ui\\X.TXT"));
    EXPECT_TRUE(FileManager::ExistsOnDisk(Root() + L"\\Data"));
    EXPECT_FALSE(FileManager::ExistsOnDisk(Root() + L"\\data\\ui\\y.txt"));
}

// The last component is taken as a file name and is not created. The existing "Data" folder is
// matched to "data" and reused, so no second folder appears beside it.
TEST_F(FileManagerDiskTest, CreateFoldersMakesEveryFolderBeforeTheFileName) {
    temp_.WriteFile("Data/keep", "");
    FileManager::CreateFolders(Root() + L"\\data\\New\\Deep\\file.bin");
    EXPECT_TRUE(std::filesystem::is_directory(temp_.Path() / "Data" / "New" / "Deep"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "Data" / "New" / "Deep" / "file.bin"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "data"));  // the existing folder was matched
}

TEST_F(FileManagerDiskTest, ListingLowerCasesNamesAndTestsThePatternAsASubstring) {
    temp_.WriteFile("Windows/Main.XML", "");
    temp_.WriteFile("Windows/a.xml.bak", "");
    temp_.WriteFile("Windows/readme.txt", "");
    temp_.WriteFile("Windows/Sub/Inner.xml", "");
    temp_.WriteFile("Windows/Sub/Deeper/z.xml", "");

    std::vector<std::wstring> files;
    // ".XML" is matched without regard to case anywhere in the name, so "a.xml.bak" is listed and
    // "readme.txt" is not; without recursion the files in Sub are left out.
    FileManager::ListFilesOnDisk(Root() + L"\\windows", L".XML", false, files);
    EXPECT_EQ(Relative(files), (std::vector<std::wstring>{L"windows\\a.xml.bak", L"windows\\main.xml"}));

    files.clear();
    // A trailing backslash on the folder is accepted, and the recursive listing reaches
    // Sub\\Deeper with every name lower-cased.
    FileManager::ListFilesOnDisk(Root() + L"\\windows\\", L"*.*", true, files);
    EXPECT_EQ(Relative(files), (std::vector<std::wstring>{L"windows\\a.xml.bak", L"windows\\main.xml",
                                                          L"windows\\readme.txt", L"windows\\sub\\deeper\\z.xml",
                                                          L"windows\\sub\\inner.xml"}));

    std::vector<std::wstring> folders;
    FileManager::ListSubFolders(Root() + L"\\windows", folders);
    EXPECT_EQ(Relative(folders), std::vector<std::wstring>{L"windows\\sub"});

    files.clear();
    // A missing folder and an empty folder path both add nothing to the list.
    FileManager::ListFilesOnDisk(Root() + L"\\missing", L"", true, files);
    FileManager::ListFilesOnDisk(L"", L"", false, files);
    EXPECT_TRUE(files.empty());
}

TEST_F(FileManagerDiskTest, DeletePathRemovesAFileOrAWholeTree) {
    temp_.WriteFile("profiles/Anna.prf", "p");
    temp_.WriteFile("profiles/Anna/Save/slot.bin", "s");
    temp_.WriteFile("profiles/Anna/notes.txt", "n");
    temp_.WriteFile("profiles/Anna/Empty/.keep", "");
    temp_.WriteFile("profiles/Bob.prf", "b");

    // The framework deletes a profile's file and the same path without its extension.
    FileManager::DeletePath(Root() + L"\\PROFILES\\anna.prf");
    // Without its extension the path names the Anna folder, so the whole tree goes, nested and
    // otherwise empty folders included. Anna.prf goes too, found through the differently cased
    // name before it, while Bob.prf stays.
    FileManager::DeletePath(Root() + L"\\PROFILES\\anna");
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "profiles" / "Anna.prf"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "profiles" / "Anna"));
    EXPECT_TRUE(std::filesystem::exists(temp_.Path() / "profiles" / "Bob.prf"));

    FileManager::DeletePath(Root() + L"\\profiles\\nobody");  // nothing there: nothing happens
    EXPECT_TRUE(std::filesystem::exists(temp_.Path() / "profiles" / "Bob.prf"));
}

TEST_F(FileManagerDiskTest, DeleteFileLeavesFoldersAlone) {
    temp_.WriteFile("profiles/anna.prf", "p");
    temp_.WriteFile("profiles/anna/notes.txt", "n");
    // DeleteFile matches without regard to case and returns true for the file it removed. A folder
    // path or a missing path gives false, and the folder's content stays.
    EXPECT_TRUE(FileManager::DeleteFile(Root() + L"\\PROFILES\\Anna.prf"));
    EXPECT_FALSE(FileManager::DeleteFile(Root() + L"\\profiles\\anna"));
    EXPECT_FALSE(FileManager::DeleteFile(Root() + L"\\profiles\\nobody"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "profiles" / "anna.prf"));
    EXPECT_EQ("n", temp_.ReadFile("profiles/anna/notes.txt"));
}

TEST_F(FileManagerDiskTest, MoveFileReplacesOnlyWhenAsked) {
    temp_.WriteFile("new", "new");
    temp_.WriteFile("old", "old");
    temp_.WriteFile("folder/inside", "");
    // MoveFile refuses an existing target unless replace is set, and refuses a folder target even
    // with replace; after both failures the target still holds "old".
    EXPECT_FALSE(FileManager::MoveFile(Root() + L"\\new", Root() + L"\\old", false));
    EXPECT_FALSE(FileManager::MoveFile(Root() + L"\\new", Root() + L"\\folder", true));
    EXPECT_EQ("old", temp_.ReadFile("old"));
    // The source "NEW" is matched without regard to case, and the replacing move overwrites old
    // and removes the source.
    EXPECT_TRUE(FileManager::MoveFile(Root() + L"\\NEW", Root() + L"\\old", true));
    EXPECT_EQ("new", temp_.ReadFile("old"));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "new"));
    // A move to a name not yet taken succeeds without replace.
    EXPECT_TRUE(FileManager::MoveFile(Root() + L"\\old", Root() + L"\\aside", false));
    EXPECT_EQ("new", temp_.ReadFile("aside"));
}

}  // namespace
