/*
 * Implements the game's overrides of the framework base: each factory builds one of the game's
 * managers or windows and wires it to the shared audio manager, profiles, game data, tool manager,
 * menu-window manager and the menu background's front window as parent. CreateGameLoadingWindow
 * makes the background and the menu-window manager, so it must run before any factory that calls
 * TopContainer or passes menuWindowManager_. CreateWindows then adds the game's remaining own
 * windows. Each frame, UpdateWindows, ResetWindowResults and DispatchWindowResults do the base's
 * work and then the same for the game's own windows, skipping any that are null.
 * DestroyGameWindows tears everything down children first and nulls each pointer it deletes.
 */
#include "game/Game.h"

#include <array>
#include <memory>
#include <string>

#include "engine/kernel/EngineSettings.h"
#include "engine/kernel/MessageManager.h"
#include "framework/AudioManager.h"
#include "game/CareerHighScore.h"
#include "game/GUIBackground.h"
#include "game/GUIGameCursor.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/GameLogicData.h"
#include "game/LevelManager.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIContinueGameLogicWindow.h"
#include "game/screens/GUIDayCompleteWindow.h"
#include "game/screens/GUIDeleteProfileWindow.h"
#include "game/screens/GUIExitWindow.h"
#include "game/screens/GUIFinalWindow.h"
#include "game/screens/GUIGameCompleteWindow.h"
#include "game/screens/GUIGameLoadingWindow.h"
#include "game/screens/GUIGameLogicGameExitWindow.h"
#include "game/screens/GUIGameLogicLoadingWindow.h"
#include "game/screens/GUIGameLogicMenuExitWindow.h"
#include "game/screens/GUIGameLogicMenuWindow.h"
#include "game/screens/GUIGameLogicPauseWindow.h"
#include "game/screens/GUIGameLogicRestartWindow.h"
#include "game/screens/GUIGameLogicWindow.h"
#include "game/screens/GUIGameOverWindow.h"
#include "game/screens/GUIHelpWindow.h"
#include "game/screens/GUIHighScoresWindow.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/GUILevelCompleteWindow.h"
#include "game/screens/GUILogosWindow.h"
#include "game/screens/GUIMainMenuWindow.h"
#include "game/screens/GUIMechanicWindow.h"
#include "game/screens/GUIMeetingWindow.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "game/screens/GUINewProfileWindow.h"
#include "game/screens/GUIOptionsWindow.h"
#include "game/screens/GUIProfileNameConflictWindow.h"
#include "game/screens/GUIProfilesWindow.h"
#include "game/screens/GUIRenameProfileWindow.h"
#include "game/screens/GUIResetProfileWindow.h"
#include "game/screens/GUIStageCompleteWindow.h"
#include "game/screens/GUIStartGameLogicWindow.h"
#include "game/screens/GUITutorialWindow.h"
#include "game/screens/GUIUpgradeWindow.h"
#include "game/screens/GUIWelcomeWindow.h"

namespace Morvane {

namespace {

// The game data's resource lists, in loading order, after which the framework adds its
// own two. The introduction comic's list is loaded on a first run only.
struct ResourceList {
    // Wide path of one resource-list file, relative to the install folder, with backslash
    // separators.
    const wchar_t* path;
    // Passed unchanged as the second argument of LoadResourceList.
    bool atOnce;
};
// CreateGameData loads the two background lists first, then the comic list on a first run only,
// then kGameLists in array order.
constexpr ResourceList kMenuBackgroundBasic{L"data\\ui\\background\\resources_basic.xml", true};
constexpr ResourceList kMenuBackgroundAdditional{L"data\\ui\\background\\resources_additional.xml", false};
constexpr ResourceList kIntroductionComic{L"data\\ui\\resources_introduction_comics.xml", true};
// The array size must match the count of entries, or the remaining entries are left null.
constexpr std::array<ResourceList, 6> kGameLists{{
    {L"data\\background\\resources.xml", false},
    {L"data\\house\\resources.xml", false},
    {L"data\\final\\resources.xml", false},
    {L"data\\game_objects\\provisions_resources.xml", false},
    {L"data\\game_objects\\room_resources.xml", false},
    {L"data\\game_objects\\customers_resources.xml", false},
}};

// Forwards both fields of one list, so every load in CreateGameData goes through the same call.
void Load(GameData& data, const ResourceList& list) { data.LoadResourceList(list.path, list.atOnce); }

// The cheat keys, printed after the framework's banner when cheat mode starts.
constexpr std::array<const char*, 18> kCheatHelp{{
    "---------------------------------------",
    "- Press in start game screen",
    "- \"F1\" - add $1000",
    "- \"F1\" + \"LEFT SHIFT\" - subtract $1000",
    "- \"F2\" - add $100",
    "- \"F2\" + \"LEFT SHIFT\" - subtract $100",
    "- \"F3\" - add $10",
    "- \"F3\" + \"LEFT SHIFT\" - subtract $10",
    "- \"F4\" - add 100 points of qualification",
    "- \"F4\" + \"LEFT SHIFT\" - subtract 100 points of qualification",
    "- \"F6\" - set maximal mood",
    "- \"F6\" + \"LEFT SHIFT\" - set minimal mood",
    "---------------------------------------",
    "- Press in game play",
    "- \"F9\" - add extra 20 seconds for day time",
    "- \"F10\" - day complete",
    "---------------------------------------",
    "- Use \"Page Up\" to see remainder cheats",
}};

// Deletes through the caller's own pointer and nulls it, so later null checks in the update and
// dispatch loops see the window gone. A repeat call only deletes a null pointer, which does
// nothing.
template <class Object>
void Destroy(Object*& object) {
    delete object;
    object = nullptr;
}

}  // namespace

// The base is constructed first with the installation settings; the game's own work starts only
// after that.
Game::Game(const std::wstring& maker, const std::wstring& gameName, std::int32_t version,
           const std::wstring& registryKey, const std::wstring& installPath, const std::wstring& distributor,
           std::uint32_t restoreMessage)
    : GameBase(maker, gameName, version, registryKey, installPath, distributor, restoreMessage) {
    try {
        // The framework's initialisation, which builds the managers through this class's
        // factories.
        Initialize();
        // Must follow Initialize, because it reads highScoresTable_ and profileManager_, which
        // only exist once initialisation has run.
        SettleCareerHighScores();
    } catch (...) {
        // Only the base's destructor runs after a throw from here.
        DestroyGameWindows();
        // Rethrows the same error after cleanup, so the caller still sees why construction failed.
        throw;
    }
}

// The same teardown the constructor's failure path uses; the base's destructor runs afterwards.
Game::~Game() { DestroyGameWindows(); }

void Game::DestroyGameWindows() {
    // The game's own windows go first, because they hang on the background's front window and use
    // the menu-window manager.
    Destroy(resetProfileWindow_);
    Destroy(finalWindow_);
    Destroy(mechanicWindow_);
    Destroy(meetingWindow_);
    Destroy(dayCompleteWindow_);
    Destroy(upgradeWindow_);
    Destroy(introductionWindow_);
    Destroy(houseWindow_);
    // The framework's windows are menu windows on the manager and the background.
    DestroyWindows();
    // Deleted after every menu window, since the windows were built with it.
    Destroy(menuWindowManager_);
    // Last, because TopContainer, the parent of every menu window, belongs to it.
    Destroy(menuBackground_);
}

void Game::SettleCareerHighScores() {
    // One settler over the shared high-score table serves every profile.
    const CareerHighScore career(*highScoresTable_);
    // The static_cast requires each profile to be a Profile; the loop settles each profile in the
    // manager's order.
    for (GameFramework::ProfileBase* profile : profileManager_->GetProfiles())
        career.Settle(static_cast<Profile&>(*profile));
}

// Valid only because gameData_ holds what CreateGameData returned; the same pattern holds for the
// next three casts.
GameData* Game::Data() const { return static_cast<GameData*>(gameData_); }

ProfileManager* Game::Profiles() const { return static_cast<ProfileManager*>(profileManager_); }

GUIGameCursor* Game::Cursor() const { return static_cast<GUIGameCursor*>(cursor_); }

GUIStartGameLogicWindow* Game::StartOfDayWindow() const {
    return static_cast<GUIStartGameLogicWindow*>(startGameLogicWindow_);
}

// Dereferences menuBackground_ without a check, so it must not be called before
// CreateGameLoadingWindow has made the background.
Vantor::GUIWindow* Game::TopContainer() const { return menuBackground_->GetFrontWindow(); }

void Game::FillEngineSettings(Vantor::EngineSettings& settings) {
    // The base fills the settings first; the game then overrides only the display mode and icon.
    GameBase::FillEngineSettings(settings);
    settings.displayMode = kDisplayMode;
    settings.iconId = kIconResource;
}

void Game::CreateWindows() {
    // Cursor effects and the background's extra layers are set up before any window is made.
    Cursor()->CreateEffects(Data());
    menuBackground_->CreateAdditionalLayers();
    // The framework's windows are built before the game's own windows.
    GameBase::CreateWindows();
    // Fetched once and reused as the parent of every window below.
    Vantor::GUIWindow* top = TopContainer();
    // The house and final windows take the cursor and no menu-window manager, unlike the others.
    houseWindow_ = new GUIHouseWindow(audioManager_, Profiles(), Data(), toolManager_, top, Cursor());
    upgradeWindow_ = new GUIUpgradeWindow(audioManager_, Profiles(), Data(), toolManager_, menuWindowManager_, top);
    dayCompleteWindow_ =
        new GUIDayCompleteWindow(audioManager_, Profiles(), Data(), toolManager_, menuWindowManager_, top);
    meetingWindow_ = new GUIMeetingWindow(audioManager_, Profiles(), Data(), toolManager_, menuWindowManager_, top);
    mechanicWindow_ = new GUIMechanicWindow(audioManager_, Profiles(), Data(), toolManager_, menuWindowManager_, top);
    finalWindow_ = new GUIFinalWindow(Profiles(), Data(), toolManager_, top, Cursor());
    resetProfileWindow_ =
        new GUIResetProfileWindow(audioManager_, Profiles(), Data(), toolManager_, menuWindowManager_, top);
}

GameFramework::LevelManagerBase* Game::CreateLevelManager() { return new LevelManager(); }

GameFramework::ProfileManagerBase* Game::CreateProfileManager() {
    return new ProfileManager(audioManager_, userDataFolder_);
}

GameTools::DataKeeper* Game::CreateGameData() {
    // Held in a unique_ptr so that a throw during any load frees the data; release hands ownership
    // to the caller only on success.
    auto data = std::make_unique<GameData>();
    Load(*data, kMenuBackgroundBasic);
    Load(*data, kMenuBackgroundAdditional);
    // Needs profileManager_, so the profile manager must already exist when this runs. For
    // example, on a first run nine lists load; otherwise eight.
    if (profileManager_->IsFirstRun()) Load(*data, kIntroductionComic);
    for (const ResourceList& list : kGameLists) Load(*data, list);
    return data.release();
}

GameFramework::GUIGameCursorBase* Game::CreateGameCursor() { return new GUIGameCursor(); }

GameFramework::GUILogosWindowBase* Game::CreateLogosWindow() { return new GUILogosWindow(); }

GameFramework::GUILoadingWindowBase* Game::CreateGameLoadingWindow() {
    // Made here, before any window that hangs on TopContainer; the loading window and the comic
    // below both need it.
    menuBackground_ = new GUIBackground(Data());
    menuBackground_->Show(true, false, 1.0f);
    // Created before the comic and the loading window because the loading window is given it.
    menuWindowManager_ = new GUIMenuWindowManager(Data());
    if (profileManager_->IsFirstRun()) {
        // Only on a first run; otherwise introductionWindow_ stays null and DispatchWindowResults
        // skips its handler.
        introductionWindow_ = new GUIIntroductionWindow(audioManager_, Data(), toolManager_, TopContainer());
        // Opened at once with the logos window's id.
        introductionWindow_->Open(GameFramework::WindowId::Logos);
    }
    return new GUIGameLoadingWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUILoadingWindowBase* Game::CreateGameLogicLoadingWindow() {
    return new GUIGameLogicLoadingWindow(levelManager_);
}

GameFramework::GUITutorialWindowBase* Game::CreateTutorialWindow() {
    return new GUITutorialWindow(tutorial_, audioManager_, Data(), toolManager_, TopContainer());
}

GameFramework::GUIWelcomeWindowBase* Game::CreateWelcomeWindow() {
    return new GUIWelcomeWindow(profileManager_, audioManager_, Data(), toolManager_, menuWindowManager_,
                                TopContainer());
}

GameFramework::GUIExitWindowBase* Game::CreateExitWindow() {
    return new GUIExitWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUIMainMenuWindowBase* Game::CreateMainMenuWindow() {
    return new GUIMainMenuWindow(profileManager_, audioManager_, Data(), toolManager_, menuWindowManager_,
                                 TopContainer());
}

GameFramework::GUIProfilesWindowBase* Game::CreateProfilesWindow() {
    return new GUIProfilesWindow(audioManager_, profileManager_, Data(), toolManager_, menuWindowManager_,
                                 TopContainer());
}

GameFramework::GUINewProfileWindowBase* Game::CreateNewProfileWindow() {
    return new GUINewProfileWindow(profileManager_, audioManager_, Data(), toolManager_, menuWindowManager_,
                                   TopContainer());
}

GameFramework::GUIRenameProfileWindowBase* Game::CreateRenameProfileWindow() {
    return new GUIRenameProfileWindow(profileManager_, audioManager_, Data(), toolManager_, menuWindowManager_,
                                      TopContainer());
}

GameFramework::GUIDeleteProfileWindowBase* Game::CreateDeleteProfileWindow() {
    return new GUIDeleteProfileWindow(profileManager_, audioManager_, Data(), toolManager_, menuWindowManager_,
                                      TopContainer());
}

GameFramework::GUIProfileNameConflictWindowBase* Game::CreateProfileNameConflictWindow() {
    return new GUIProfileNameConflictWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUIStartGameLogicWindowBase* Game::CreateStartGameLogicWindow() {
    // The only window factory that also receives the high-score table besides the high-scores
    // window.
    return new GUIStartGameLogicWindow(audioManager_, Profiles(), highScoresTable_, Data(), toolManager_,
                                       menuWindowManager_, TopContainer());
}

GameFramework::GUIContinueGameLogicWindowBase* Game::CreateContinueGameLogicWindow() {
    return new GUIContinueGameLogicWindow(audioManager_, profileManager_, Data(), toolManager_, menuWindowManager_,
                                          TopContainer());
}

GameFramework::GUIHighScoresWindowBase* Game::CreateHighScoresWindow() {
    return new GUIHighScoresWindow(audioManager_, highScoresTable_, Data(), toolManager_, menuWindowManager_,
                                   TopContainer());
}

GameFramework::GUIOptionsWindowBase* Game::CreateOptionsWindow() {
    return new GUIOptionsWindow(audioManager_, profileManager_, Data(), toolManager_, menuWindowManager_,
                                TopContainer());
}

GameFramework::GUIHelpWindowBase* Game::CreateHelpWindow() { return new GUIHelpWindow(); }

GameFramework::GUIGameLogicWindowBase* Game::CreateGameLogicWindow() {
    return new GUIGameLogicWindow(Profiles(), Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUIGameLogicPauseWindowBase* Game::CreateGameLogicPauseWindow() {
    return new GUIGameLogicPauseWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUIGameLogicMenuWindowBase* Game::CreateGameLogicMenuWindow() {
    return new GUIGameLogicMenuWindow(audioManager_, profileManager_, Data(), toolManager_, menuWindowManager_,
                                      TopContainer());
}

GameFramework::GUIGameLogicMenuExitWindowBase* Game::CreateGameLogicMenuExitWindow() {
    return new GUIGameLogicMenuExitWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUIGameLogicRestartWindowBase* Game::CreateGameLogicRestartWindow() {
    return new GUIGameLogicRestartWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUIGameLogicGameExitWindowBase* Game::CreateGameLogicGameExitWindow() {
    return new GUIGameLogicGameExitWindow(audioManager_, Data(), toolManager_, menuWindowManager_, TopContainer());
}

GameFramework::GUILevelCompleteWindowBase* Game::CreateLevelCompleteWindow() {
    return new GUILevelCompleteWindow(audioManager_, levelManager_, Data(), toolManager_, menuWindowManager_,
                                      TopContainer());
}

GameFramework::GUIStageCompleteWindowBase* Game::CreateStageCompleteWindow() {
    return new GUIStageCompleteWindow(levelManager_);
}

GameFramework::GUIGameCompleteWindowBase* Game::CreateGameCompleteWindow() { return new GUIGameCompleteWindow(); }

GameFramework::GUIGameOverWindowBase* Game::CreateGameOverWindow() { return new GUIGameOverWindow(); }

GameTools::DataKeeper* Game::CreateGameLogicData(const GameFramework::StageEntry* stage,
                                                 const GameFramework::LevelEntry* level) {
    // The stage and level pointers pass straight through; this function does not own them.
    return new GameLogicData(stage, level);
}

GameFramework::GameLogicBase* Game::CreateGameLogic(const GameFramework::StageEntry* stage,
                                                    const GameFramework::LevelEntry* level, std::uint8_t progress) {
    // The game logic shares levelData_ and tutorial_ with the base; progress is passed unchanged.
    return new GameLogic(Profiles(), audioManager_, Data(), levelData_, tutorial_, toolManager_, stage, level,
                         progress);
}

void Game::PrintCheatHelp() {
    // The base's banner prints first, so the game's cheat lines follow it in the log.
    GameBase::PrintCheatHelp();
    Vantor::MessageManager* log = Vantor::MessageManager::Instance();
    // Each line of kCheatHelp is printed highlighted, in array order.
    for (const char* line : kCheatHelp) log->PrintHighlight(line);
}

void Game::UpdateWindows() {
    // Null checks are needed because this can run before CreateGameLoadingWindow has made the
    // background or the manager.
    if (menuBackground_) menuBackground_->Update();
    // The manager's PreUpdate comes before every window's update, and its Update comes after all
    // of them.
    if (menuWindowManager_) menuWindowManager_->PreUpdate();
    GameBase::UpdateWindows();
    // OwnWindows holds null for windows not yet made, so each entry is checked.
    for (GameFramework::GUIFrameworkWindow* window : OwnWindows())
        if (window) window->Update();
    // Runs last, after the background, the base and every own window have updated.
    if (menuWindowManager_) menuWindowManager_->Update();
}

void Game::ResetWindowResults() {
    // The base resets its windows first, then each existing own window is reset.
    GameBase::ResetWindowResults();
    for (GameFramework::GUIFrameworkWindow* window : OwnWindows())
        if (window) window->ResetResult();
}

void Game::DispatchWindowResults() {
    // The base's handlers run before the game's own.
    GameBase::DispatchWindowResults();
    // Each window is looked at when its turn comes: a handler may delete one.
    if (houseWindow_) OnHouseWindow();
    if (introductionWindow_) OnIntroductionWindow();
    if (upgradeWindow_) OnUpgradeWindow();
    if (dayCompleteWindow_) OnDayCompleteWindow();
    if (meetingWindow_) OnMeetingWindow();
    if (mechanicWindow_) OnMechanicWindow();
    if (finalWindow_) OnFinalWindow();
    if (resetProfileWindow_) OnResetProfileWindow();
}

std::array<GameFramework::GUIFrameworkWindow*, 8> Game::OwnWindows() const {
    // Listed in member order, which DispatchWindowResults also follows; each pointer converts to
    // the framework window base.
    return {houseWindow_,   introductionWindow_, upgradeWindow_, dayCompleteWindow_,
            meetingWindow_, mechanicWindow_,     finalWindow_,   resetProfileWindow_};
}

}  // namespace Morvane
