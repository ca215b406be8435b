// The profile manager: profiles loaded and ordered by name, created, found, renamed
// and deleted, the current profile and the best times kept in "profiles.pmf", the first
// run, and damaged index files set aside rather than lost.

#include "framework/ProfileManagerBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Random.h"
#include "engine/kernel/StringHelpers.h"
#include "tests/framework/PlayerDataTestSupport.h"

namespace {

using frameworktest::FileBytes;
using frameworktest::TestProfile;
using frameworktest::TestProfileManager;
using GameFramework::LevelKey;
using Names = std::vector<std::wstring>;

class ProfileManagerTest : public frameworktest::PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // A fixed seed makes any random choice made while creating profiles repeat from run to
        // run.
        Vantor::SeedRandom(11);
    }

    // Each call builds a new manager on the same folder, so a second call reloads whatever the
    // first one saved.
    std::unique_ptr<TestProfileManager> Manager() { return std::make_unique<TestProfileManager>(Folder()); }

    // A manager that made the profiles, one after another.
    std::unique_ptr<TestProfileManager> ManagerWith(const Names& names) {
        // The manager that made the profiles is returned with its state; tests that drop it rely
        // only on the files it wrote.
        auto manager = Manager();
        for (const std::wstring& name : names) manager->CreateProfileIfMissing(name);
        return manager;
    }

    // The expected bytes of profiles.pmf: the current profile's name, then the best-time records
    // (by default a count of zero), passed to File with "TBPMF" and 100.
    static std::string Index(const std::wstring& current, const FileBytes& records = FileBytes().U32(0)) {
        return FileBytes().Name(current).Raw(records.Body()).File("TBPMF", 100);
    }
};

TEST_F(ProfileManagerTest, ProfilesAreOrderedByNameWithoutLetterCase) {
    // The profiles are created as Bob, anna, Carl; the manager that reloads them lists anna first,
    // as the order ignores letter case.
    ManagerWith({L"Bob", L"anna", L"Carl"});
    const auto manager = Manager();
    EXPECT_EQ((Names{L"anna", L"Bob", L"Carl"}), manager->Names());
    EXPECT_FALSE(manager->IsFirstRun());
}

TEST_F(ProfileManagerTest, FirstRunWritesAnIndexAndSelectsTheFirstProfile) {
    // With no index on disk the manager counts as a first run, selects nothing and writes an index
    // that names no profile.
    const auto first = Manager();
    EXPECT_TRUE(first->IsFirstRun());
    EXPECT_EQ(nullptr, first->Current());
    EXPECT_EQ(Index(L""), Read("profiles.pmf"));

    first->CreateProfileIfMissing(L"Bob");
    first->CreateProfileIfMissing(L"Anna");
    EXPECT_EQ(nullptr, first->Current()) << "a new profile is not made current";
    // Removing the index turns the next load into a first run again; the profiles are still there,
    // and it selects Anna, first by name, and writes her into the index.
    std::filesystem::remove(home_.folder.Path() / "user/profiles.pmf");
    const auto second = Manager();
    EXPECT_TRUE(second->IsFirstRun());
    EXPECT_EQ(L"Anna", second->Current()->GetName());
    EXPECT_EQ(Index(L"Anna"), Read("profiles.pmf"));
}

TEST_F(ProfileManagerTest, CurrentProfileIsKeptInTheIndex) {
    auto manager = ManagerWith({L"Anna", L"Bob"});
    // FindProfile matches "BOB" to Bob, and right after selecting, the index on disk names Bob.
    manager->SelectProfile(manager->FindProfile(L"BOB"), true);
    EXPECT_EQ(Index(L"Bob"), Read("profiles.pmf"));
    EXPECT_EQ(L"Bob", Manager()->Current()->GetName());
}

TEST_F(ProfileManagerTest, IndexNamingAMissingProfileSelectsTheFirst) {
    ManagerWith({L"Carl", L"Bob"});
    // The index names a profile with no file, so the manager takes Bob, first by name ahead of
    // Carl, and rewrites the index.
    Write("profiles.pmf", Index(L"Gone"));
    EXPECT_EQ(L"Bob", Manager()->Current()->GetName());
    EXPECT_EQ(Index(L"Bob"), Read("profiles.pmf"));
}

TEST_F(ProfileManagerTest, CreatingAnExistingNameInOtherCaseGivesThatProfile) {
    auto manager = ManagerWith({L"Anna"});
    // The file list is taken first to show that asking for "ANNA" creates no new profile file.
    const std::vector<std::string> files = FilesIn("profiles");
    EXPECT_EQ(manager->FindProfile(L"Anna"), manager->CreateProfileIfMissing(L"ANNA"));
    EXPECT_EQ(files, FilesIn("profiles"));
}

TEST_F(ProfileManagerTest, RenameRefusesTakenNamesAndKeepsTheOrder) {
    auto manager = ManagerWith({L"Anna", L"Bob", L"Carl"});
    // "carl" is already taken when letter case is ignored, so this rename is refused; renaming
    // "Nobody" finds no profile and changes nothing.
    manager->RenameProfile(L"Anna", L"carl");
    manager->RenameProfile(L"Nobody", L"Dora");
    EXPECT_EQ((Names{L"Anna", L"Bob", L"Carl"}), manager->Names());
    // After the rename, Zoe sorts to the end, and a reloaded manager lists the same order.
    manager->RenameProfile(L"anna", L"Zoe");
    EXPECT_EQ((Names{L"Bob", L"Carl", L"Zoe"}), manager->Names());
    EXPECT_EQ((Names{L"Bob", L"Carl", L"Zoe"}), Manager()->Names());
}

TEST_F(ProfileManagerTest, DeletingTheCurrentProfileSelectsTheFirstRemaining) {
    auto manager = ManagerWith({L"Anna", L"Bob", L"Carl"});
    manager->SelectProfile(manager->FindProfile(L"Bob"), true);
    manager->DeleteProfile(L"Nobody");
    // Deleting matches "bob" to Bob; the current profile then moves to Anna, first of those left.
    manager->DeleteProfile(L"bob");
    EXPECT_EQ((Names{L"Anna", L"Carl"}), manager->Names());
    EXPECT_EQ(L"Anna", manager->Current()->GetName());
    EXPECT_EQ(2u, FilesIn("profiles").size());
    manager->DeleteProfile(L"Anna");
    manager->DeleteProfile(L"Carl");
    // With no profiles left there is no current profile, and the index goes back to naming none.
    EXPECT_EQ(nullptr, manager->Current());
    EXPECT_TRUE(FilesIn("profiles").empty());
    EXPECT_EQ(Index(L""), Read("profiles.pmf"));
}

TEST_F(ProfileManagerTest, BestTimesKeepTheFastestPerLevelAndMode) {
    auto manager = Manager();
    // The first time for a level and mode is kept; an equal 50 and a slower 60 are refused, mode 1
    // gets its own entry, and Dora's 45.5 replaces Anna's 50.
    EXPECT_TRUE(manager->RecordBestTime({1, 2}, L"Anna", 0, 50.0f));
    EXPECT_FALSE(manager->RecordBestTime({1, 2}, L"Bob", 0, 50.0f));
    EXPECT_FALSE(manager->RecordBestTime({1, 2}, L"Bob", 0, 60.0f));
    EXPECT_TRUE(manager->RecordBestTime({1, 2}, L"Carl", 1, 70.0f));
    EXPECT_TRUE(manager->RecordBestTime({1, 2}, L"Dora", 0, 45.5f));
    EXPECT_TRUE(manager->RecordBestTime({2, 1}, L"Anna", 0, 10.0f));
    // Each record is stage, level, name, mode and time; Dora sits in the first slot, where Anna's
    // record was, and the count is 3.
    const std::string expected = Index(L"", FileBytes()
                                                .U32(3)
                                                .U8(1).U8(2).Name(L"Dora").U8(0).F32(45.5f)
                                                .U8(1).U8(2).Name(L"Carl").U8(1).F32(70.0f)
                                                .U8(2).U8(1).Name(L"Anna").U8(0).F32(10.0f));
    EXPECT_EQ(expected, Read("profiles.pmf"));

    const auto reloaded = Manager();
    ASSERT_EQ(3u, reloaded->GetBestTimes().size());
    // Carl's mode-1 record stays second after a reload, so the order in the file survives.
    EXPECT_EQ(L"Carl", reloaded->GetBestTimes()[1]->name);
    EXPECT_EQ(1, reloaded->GetBestTimes()[1]->mode);
    // Saving the reloaded list writes the same bytes again.
    reloaded->Save();
    EXPECT_EQ(expected, Read("profiles.pmf"));
}

TEST_F(ProfileManagerTest, OnlyReadableProfileFilesAreListed) {
    ManagerWith({L"Anna"});
    // The extension is upper case; the body holds eight zero bytes for the one-byte fields up to
    // completed, a zero statistics count, 32 flag bytes and the game-in-progress byte, and a zero
    // U16.
    Write("profiles/bob.PRF", FileBytes().Name(L"Bob").Raw(std::string(8, '\0')).U32(0)
                                  .Raw(std::string(33, '\0')).U16(0).File("MVPRF", 109));
    // Files whose names only resemble .prf are skipped without a warning; only the unreadable
    // eve.prf warns, and it is renamed with ".damaged" appended.
    Write("profiles/carl.prf.bak", "not a profile");
    Write("profiles/dora.prfx", "not a profile");
    Write("profiles/eve.prf", "damaged");
    const auto manager = Manager();
    EXPECT_EQ((Names{L"Anna", L"Bob"}), manager->Names());
    const std::vector<std::string> warnings = Warnings();
    EXPECT_TRUE(TakeErrors().empty());
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("eve.prf\" file set aside as \"")) << warnings[0];
    EXPECT_FALSE(Exists("profiles/eve.prf"));
    EXPECT_EQ("damaged", Read("profiles/eve.prf.damaged"));
}

TEST_F(ProfileManagerTest, ANewProfileAfterADamagedOneLeavesItsCopyAlone) {
    ManagerWith({L"Anna"});
    // Anna's file is cut to its first 20 bytes so that it no longer loads.
    const std::string fileName = Vantor::ToNarrow(Manager()->Find(L"Anna")->GetFileName());
    const std::string damaged = Read("profiles/" + fileName).substr(0, 20);
    Write("profiles/" + fileName, damaged);
    auto manager = Manager();
    // The damaged file is set aside when the manager loads, so no profile remains and none is
    // current.
    EXPECT_EQ(Names{}, manager->Names());
    EXPECT_EQ(nullptr, manager->Current());
    manager->SelectProfile(manager->CreateProfileIfMissing(L"Anna"), true);
    manager->Current()->Save();
    // The set-aside copy still holds the cut bytes after the new Anna profile has saved.
    EXPECT_EQ(damaged, Read("profiles/" + fileName + ".damaged"));
    // Only the new profile is listed; the ".damaged" copy is not read as a profile.
    EXPECT_EQ((Names{L"Anna"}), Manager()->Names()) << "the copy set aside is no profile";
}

TEST_F(ProfileManagerTest, DamagedIndexIsSetAsideUnderAFreeName) {
    ManagerWith({L"Anna"});
    // An older set-aside copy already holds the plain ".damaged" name, so the new one must take
    // ".damaged2".
    Write("profiles.pmf.damaged", "older");
    // The index claims 100000 best-time records but holds none, so reading it fails.
    const std::string hugeCount = FileBytes().Name(L"Anna").U32(100000).File("TBPMF", 100);
    Write("profiles.pmf", hugeCount);
    const auto manager = Manager();
    // A damaged index counts as a first run: Anna is selected and the index is written again.
    EXPECT_TRUE(manager->IsFirstRun());
    EXPECT_EQ("older", Read("profiles.pmf.damaged"));
    EXPECT_EQ(hugeCount, Read("profiles.pmf.damaged2"));
    EXPECT_EQ(Index(L"Anna"), Read("profiles.pmf"));
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("profiles.pmf\" file set aside as \"")) << warnings[0];
    EXPECT_NE(std::string::npos, warnings[0].find("profiles.pmf.damaged2\" (Failed to read 100000 records"));
}

TEST_F(ProfileManagerTest, DamagedIndexThatCannotBeSetAsideIsNeverWrittenOver) {
    ManagerWith({L"Anna", L"Bob"});
    const std::string damaged = FileBytes().Name(L"Anna").File("TBPMF", 99);
    Write("profiles.pmf", damaged);
    // Every rename attempt fails while the manager loads, so the damaged index (version 99, not
    // 100) cannot be moved away.
    platform::seam::FailNextCalls("MoveFileExW", 1000000);
    auto manager = Manager();
    // The failures are cleared before the later saves, so these saves are not stopped by injected
    // failures.
    platform::seam::ClearInjectedFailures();
    manager->SelectProfile(manager->FindProfile(L"Bob"), true);
    manager->RecordBestTime({0, 0}, L"Bob", 0, 1.0f);
    EXPECT_EQ(damaged, Read("profiles.pmf"));
    EXPECT_FALSE(Exists("profiles.pmf.damaged"));
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(ProfileManagerTest, FailedIndexSavesKeepThePreviousIndex) {
    auto manager = ManagerWith({L"Anna"});
    // A best time is recorded so that the index holds a record besides the current name.
    manager->RecordBestTime({0, 1}, L"Anna", 0, 3.0f);
    ExpectFailedSavesKeepTheFile("profiles.pmf", [&] { return manager->Save(); });
}

}  // namespace
