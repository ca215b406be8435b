// The file replacer's leftovers: the temporary files that replacements cut short left
// in a folder go, each named in the log, and no other file, however like them, is
// touched.

#include "engine/kernel/FileReplacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/FileManager.h"
#include "engine/kernel/StringHelpers.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/engine/kernel/FileTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using Vantor::FileReplacer;

// Each test starts with a fresh log, so the warnings it checks come only from its own
// RemoveLeftovers calls.
class FileReplacerTest : public ::testing::Test {
protected:
    void SetUp() override { filetest::FreshLog(); }

    // Lists only the entries directly in the temporary folder, so the file inside "sub" is checked
    // on its own.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp_.Path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    // Windows form of a name in the temporary folder, in the spelling the replacer's warnings
    // quote.
    std::wstring PathOf(const std::string& name) const { return filetest::WindowsPath(temp_.Path() / name); }

    testsupport::TempFolder temp_;
};

TEST_F(FileReplacerTest, LeftoversOfCutShortReplacementsGoEachNamedAndLookAlikesStay) {
    // Mended: a kill while a new profile's file was put in place left its temporary file
    // for good.
    const std::vector<std::string> leftovers = {"~anna_1_prf.saving", "~Morvane_ini.saving", "~profiles_pmf.saving",
                                                "~x.saving"};
    // Each look-alike differs from the leftover form by one detail: no tilde, text after
    // ".saving", a point in the middle, nothing between tilde and ".saving", a prefix, or
    // "_saving" in place of ".saving".
    const std::set<std::string> lookAlikes = {
        "anna_1.prf",        "anna_1_prf.saving",  "~anna_1_prf.saving.txt", "~anna.1.prf.saving",
        "~.saving",          "~anna_1_prf.savings", "x~anna_1_prf.saving",   "~anna_1_prf_saving",
        "~anna_1_prf.saving~"};
    for (const std::string& name : leftovers) temp_.WriteFile(name, "part of a save");
    for (const std::string& name : lookAlikes) temp_.WriteFile(name, "the player's");
    // A folder with a leftover's name and a leftover one folder down both stay, so only files
    // directly in the folder are removed.
    std::filesystem::create_directory(temp_.Path() / "~folder_prf.saving");
    temp_.WriteFile("sub/~sub_prf.saving", "below");

    FileReplacer::RemoveLeftovers(filetest::WindowsPath(temp_.Path()));

    std::set<std::string> kept = lookAlikes;
    kept.insert({"~folder_prf.saving", "sub"});
    EXPECT_EQ(Names(), kept);
    for (const std::string& name : lookAlikes) EXPECT_EQ(temp_.ReadFile(name), "the player's") << name;
    EXPECT_EQ(temp_.ReadFile("sub/~sub_prf.saving"), "below");
    const std::vector<std::string> warnings = enginetest::TakeWarnings(*Vantor::MessageManager::Instance());
    // One warning per removed file, and each of them is matched exactly once below.
    ASSERT_EQ(warnings.size(), leftovers.size());
    for (const std::string& name : leftovers) {
        // The folder's listing names files in lower case.
        const std::string named = Vantor::QuotedPath(PathOf(Vantor::ToLower(name)));
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Unfinished save " + named + " removed"), 1) << name;
    }
}

TEST_F(FileReplacerTest, AFolderWithoutLeftoversOrNoFolderAtAllLogsNothing) {
    temp_.WriteFile("anna_1.prf", "the player's");
    FileReplacer::RemoveLeftovers(filetest::WindowsPath(temp_.Path()));
    // A missing folder is passed as well; neither call removes or logs anything.
    FileReplacer::RemoveLeftovers(PathOf("missing"));
    EXPECT_EQ(Names(), std::set<std::string>{"anna_1.prf"});
    EXPECT_TRUE(filetest::LoggedTexts().empty());
}

}  // namespace
