// The framework window bases in the test game: profile names in other letter case or
// with outer blanks, new profiles in the index, the loading window's step count, the
// level menu's Apply, Close and opening volumes, the level display's opening, and the
// tutorial window following its hints.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "engine/gui/GUIManager.h"
#include "engine/kernel/Config.h"
#include "framework/AudioManager.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/Tutorial.h"
#include "framework/windows/GUIGameLogicMenuWindowBase.h"
#include "framework/windows/GUIGameLogicWindowBase.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/GUINewProfileWindowBase.h"
#include "framework/windows/GUIRenameProfileWindowBase.h"
#include "framework/windows/GUITutorialWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "tests/framework/PlayerDataTestSupport.h"
#include "tests/framework/TestGameFixture.h"
#include "tools/DataKeeper.h"

namespace {

using GameFramework::WindowId;

// Fixture for the window tests. Every test calls MakeGameWithWindows first, so the named windows
// exist before Window looks them up. The reference form of dynamic_cast throws std::bad_cast when
// the window it finds is not of the requested base, so a wrong base fails the test at once.
class FrameworkWindowBasesTest : public frameworktest::TestGameFixture {
protected:
    template <class Base>
    Base& Window(const std::string& name) {
        return dynamic_cast<Base&>(*game_->FindWindow(name));
    }

    // Keeps the order in which the profile manager lists its profiles. The tests compare whole
    // vectors, so both order and count are checked.
    std::vector<std::wstring> ProfileNames() const {
        std::vector<std::wstring> names;
        for (const GameFramework::ProfileBase* profile : game_->GetProfileManager()->GetProfiles())
            names.push_back(profile->GetName());
        return names;
    }

    // The configuration file inside the game's folder in the fixture's home. The level menu tests
    // delete it and then check whether Apply or Close wrote it again.
    std::filesystem::path IniPath() const { return home_.folder.Path() / kGameFolder / "Test Game.ini"; }

    // Returned by reference, so each call shows the GUI manager's list as it stands after the
    // latest UpdateWindows.
    static std::vector<Vantor::GUIWindow*>& ExclusiveInput() {
        return Vantor::GUIManager::Instance()->GetExclusiveInputList();
    }
};

// The welcome window makes "Anna" current. The new profile window then refuses "ANNA", which
// differs only in letter case, and adds no second entry. "Bert" is accepted and replaces Anna as
// the current profile.
TEST_F(FrameworkWindowBasesTest, ANewProfileInOtherLetterCaseIsRefused) {
    MakeGameWithWindows();
    Window<GameFramework::GUIWelcomeWindowBase>("welcome").CreateProfile(L"Anna");
    EXPECT_EQ(L"Anna", game_->GetProfileManager()->GetCurrentProfile()->GetName());
    auto& newProfile = Window<GameFramework::GUINewProfileWindowBase>("new_profile");
    EXPECT_FALSE(newProfile.CreateProfile(L"ANNA"));
    EXPECT_EQ(std::vector<std::wstring>{L"Anna"}, ProfileNames());
    EXPECT_TRUE(newProfile.CreateProfile(L"Bert"));
    EXPECT_EQ(L"Bert", game_->GetProfileManager()->GetCurrentProfile()->GetName());
}

// Renaming a profile to its own name in other letter case succeeds, but the stored spelling "Anna"
// stays. A name that matches another profile in any letter case is refused.
TEST_F(FrameworkWindowBasesTest, RenamingToTheOwnNameInOtherCaseChangesNothing) {
    MakeGameWithWindows();
    Window<GameFramework::GUIWelcomeWindowBase>("welcome").CreateProfile(L"Anna");
    Window<GameFramework::GUIWelcomeWindowBase>("welcome").CreateProfile(L"Bert");
    auto& rename = Window<GameFramework::GUIRenameProfileWindowBase>("rename_profile");
    // Passing true makes "Anna" the profile this window renames.
    rename.OpenWith(WindowId::Profiles, true, L"Anna");
    EXPECT_TRUE(rename.RenameProfile(L"aNNA"));
    EXPECT_EQ((std::vector<std::wstring>{L"Anna", L"Bert"}), ProfileNames());
    EXPECT_FALSE(rename.RenameProfile(L"bert")) << "another profile's name";
    // Opened with false, the window keeps the name it already held, so the "ignored" argument is
    // not used and the next rename still applies to Anna.
    rename.OpenWith(WindowId::ProfileNameConflict, false, L"ignored");
    EXPECT_EQ(L"Anna", rename.GetProfileName()) << "opened without set, the name stays";
    // The rename replaces Anna, so the listed names become Bert and Carla.
    EXPECT_TRUE(rename.RenameProfile(L"Carla"));
    EXPECT_EQ((std::vector<std::wstring>{L"Bert", L"Carla"}), ProfileNames());
}

// Names are trimmed and then compared without letter case. " anna " therefore finds the stored
// "Anna". In the welcome window this adds no profile but makes Anna current again after Bert.
TEST_F(FrameworkWindowBasesTest, NamesAreLookedUpTrimmedAsTheyAreStored) {
    MakeGameWithWindows();
    GameFramework::ProfileManagerBase& profiles = *game_->GetProfileManager();
    auto& welcome = Window<GameFramework::GUIWelcomeWindowBase>("welcome");
    welcome.CreateProfile(L"Anna");
    welcome.CreateProfile(L"Bert");
    welcome.CreateProfile(L" anna ");
    EXPECT_EQ((std::vector<std::wstring>{L"Anna", L"Bert"}), ProfileNames());
    ASSERT_NE(nullptr, profiles.GetCurrentProfile());
    EXPECT_EQ(L"Anna", profiles.GetCurrentProfile()->GetName());

    // The new profile window refuses the same padded name, because trimming turns it into an
    // existing profile's name.
    EXPECT_FALSE(Window<GameFramework::GUINewProfileWindowBase>("new_profile").CreateProfile(L" anna "));
    auto& rename = Window<GameFramework::GUIRenameProfileWindowBase>("rename_profile");
    rename.OpenWith(WindowId::Profiles, true, L"Bert");
    EXPECT_FALSE(rename.RenameProfile(L"anna ")) << "another profile's name";
    rename.OpenWith(WindowId::Profiles, true, L"Anna");
    EXPECT_TRUE(rename.RenameProfile(L"anna ")) << "its own name";
    EXPECT_EQ((std::vector<std::wstring>{L"Anna", L"Bert"}), ProfileNames());
    EXPECT_EQ(L"Anna", profiles.GetCurrentProfile()->GetName());
}

TEST_F(FrameworkWindowBasesTest, AProfileMadeInAWindowIsWrittenToTheIndexAsCurrentAtOnce) {
    MakeGameWithWindows();
    GameFramework::ProfileManagerBase& profiles = *game_->GetProfileManager();
    // Listed first, it is the one a start would fall back to without the index.
    profiles.CreateProfileIfMissing(L"Bert");
    // Builds a separate manager from the same folder, so the name it reports comes from the index
    // file on disk and not from the game's manager in memory.
    const auto currentInIndex = [&] {
        return frameworktest::TestProfileManager(profiles.GetFolder()).Current()->GetName();
    };
    // Both window paths are checked, the welcome window and then the new profile window. Each must
    // write its new profile to the index as current before returning.
    Window<GameFramework::GUIWelcomeWindowBase>("welcome").CreateProfile(L"Zoe");
    EXPECT_EQ(L"Zoe", currentInIndex());
    ASSERT_TRUE(Window<GameFramework::GUINewProfileWindowBase>("new_profile").CreateProfile(L"Yvonne"));
    EXPECT_EQ(L"Yvonne", currentInIndex());
}

// The loading window steps through the data keeper until it finishes. Here the queue is empty and
// the only extra step succeeds at its first call. The test expects the final step to be 102 and
// never reached before the window finishes.
TEST_F(FrameworkWindowBasesTest, LoadStepFinishesAtTheStepPastTheExtraSteps) {
    MakeGameWithWindows();
    // An empty queue and one extra step, done at once.
    struct OneExtraStep : GameTools::DataKeeper {
        // Returns true only for the one step past kResourceSteps, so exactly one extra step runs.
        bool LoadExtraStep(int step) override { return step == kResourceSteps + 1; }
    } keeper;
    auto& loading = Window<GameFramework::GUILoadingWindowBase>("game_loading");
    loading.OpenWith(WindowId::Logos, &keeper);
    int calls = 0;
    // The 1000-call cap ends the loop if the window never finishes, so the test fails instead of
    // hanging.
    while (!loading.IsFinished() && calls < 1000) {
        loading.LoadStep();
        ++calls;
        if (!loading.IsFinished()) {
            EXPECT_LT(keeper.GetStep(), 102);
        }
    }
    EXPECT_EQ(102, keeper.GetStep());
    EXPECT_TRUE(loading.IsStepDone());
    // Closing drops the data keeper and clears the finished flag, so the window can be opened
    // again with another keeper.
    loading.Close();
    EXPECT_EQ(nullptr, loading.GetDataKeeper());
    EXPECT_FALSE(loading.IsFinished());
}

// Apply saves and switches the window mode only when the fullscreen choice differs from the
// configuration. Close saves in every case. The configuration file is deleted before each step, so
// its existence afterwards shows whether that step wrote it.
TEST_F(FrameworkWindowBasesTest, TheLevelMenusApplySwitchesOnlyAChangedChoiceAndCloseAlwaysSaves) {
    MakeGameWithWindows();
    Vantor::Config& config = *Vantor::Config::Instance();
    auto& menu = Window<GameFramework::GUIGameLogicMenuWindowBase>("level_menu");
    menu.Open(WindowId::GameLogic);
    std::filesystem::remove(IniPath());
    menu.Apply();
    EXPECT_FALSE(std::filesystem::exists(IniPath())) << "an unchanged choice saves nothing";
    EXPECT_EQ(1, config.GetCommandState("v_window_change_mode"));

    // Choosing the opposite of the current setting guarantees a changed choice, whatever the
    // configuration held at the start.
    menu.fullscreenChoice.value = !config.values.fullscreen;
    menu.Apply();
    EXPECT_EQ(menu.fullscreenChoice.value, config.values.fullscreen);
    EXPECT_TRUE(std::filesystem::exists(IniPath()));
    EXPECT_EQ(0, config.GetCommandState("v_window_change_mode"));

    std::filesystem::remove(IniPath());
    menu.Close();
    EXPECT_TRUE(std::filesystem::exists(IniPath()));
}

// Each Open records the sound and music volumes of that moment. Setting both to 1.0 after opening
// shows that the record does not follow later changes. The second pass shows that each opening
// replaces the previous record. 0.25, 0.75, 0.5 and 0.125 are exact in binary floating point, so
// EXPECT_EQ compares them exactly.
TEST_F(FrameworkWindowBasesTest, TheLevelMenuKeepsTheVolumesOfEachOpening) {
    MakeGameWithWindows();
    GameFramework::AudioManager& audio = *game_->GetAudioManager();
    auto& menu = Window<GameFramework::GUIGameLogicMenuWindowBase>("level_menu");
    for (const auto& [sound, music] : {std::pair{0.25f, 0.75f}, std::pair{0.5f, 0.125f}}) {
        audio.SetSoundVolume(sound);
        audio.SetMusicVolume(music);
        menu.Open(WindowId::GameLogic);
        audio.SetSoundVolume(1.0f);
        audio.SetMusicVolume(1.0f);
        EXPECT_EQ(sound, menu.GetVolumesAtOpening().sound);
        EXPECT_EQ(music, menu.GetVolumesAtOpening().music);
        menu.Close();
    }
}

// The display is made inactive first, so IsActive afterwards shows that opening activated it. It
// holds the manager's current profile while open and null after Close.
TEST_F(FrameworkWindowBasesTest, TheLevelDisplayOpensActiveForTheCurrentProfile) {
    MakeGameWithWindows();
    Window<GameFramework::GUIWelcomeWindowBase>("welcome").CreateProfile(L"Anna");
    auto& display = Window<GameFramework::GUIGameLogicWindowBase>("level_display");
    display.SetActive(false);
    display.OpenWith(WindowId::GameLogicLoading, nullptr);
    EXPECT_TRUE(display.IsActive());
    EXPECT_EQ(game_->GetProfileManager()->GetCurrentProfile(), display.GetCurrentProfile());
    display.Close();
    EXPECT_EQ(nullptr, display.GetCurrentProfile());
}

// With a delay of zero, the first UpdateWindows shows the tutorial window and puts no entry in the
// exclusive input list. Ending the hint and updating hides the window and leaves the tutorial
// ready.
TEST_F(FrameworkWindowBasesTest, AHintWithoutDelayOpensTheTutorialWindowAtOnce) {
    MakeGameWithWindows();
    game_->GetTutorial()->StartHint(1, 0.0f);
    game_->UpdateWindows();
    EXPECT_TRUE(game_->GetTutorialWindow()->IsShowing());
    EXPECT_TRUE(ExclusiveInput().empty()) << "no blocking entry before it opens";
    game_->GetTutorial()->EndHint();
    game_->UpdateWindows();
    EXPECT_FALSE(game_->GetTutorialWindow()->IsShowing());
    EXPECT_TRUE(game_->GetTutorial()->IsReady());
}

// With a delay of 5.0, the first update blocks input with one null entry in the exclusive input
// list. A second update does not add another. Ending the hint before the window opens removes the
// entry, and the window never shows.
TEST_F(FrameworkWindowBasesTest, AHintEndedBeforeItsDelayReleasesTheInputWithoutOpening) {
    MakeGameWithWindows();
    game_->GetTutorial()->StartHint(1, 5.0f);
    game_->UpdateWindows();
    EXPECT_EQ(std::vector<Vantor::GUIWindow*>{nullptr}, ExclusiveInput()) << "input blocked while it waits";
    game_->UpdateWindows();
    EXPECT_EQ(1u, ExclusiveInput().size()) << "blocked once";
    game_->GetTutorial()->EndHint();
    game_->UpdateWindows();
    EXPECT_FALSE(game_->GetTutorialWindow()->IsShowing());
    EXPECT_TRUE(game_->GetTutorial()->IsReady());
    EXPECT_TRUE(ExclusiveInput().empty());
}

}  // namespace
