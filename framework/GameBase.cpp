/*
 * Runs the framework game object's life: building the engine, tools, managers and first windows,
 * each frame of the main loop, and teardown. Initialize makes everything except the later windows,
 * which CreateWindows makes afterwards. Frame picks between an active frame and an idle inactive
 * one. An active frame applies a pending display-mode change, runs the engine frame, and watches
 * for the cheat phrase and issued console commands. Update then hands window results to their
 * handlers in three dispatch-and-reset passes before updating every window. Console commands are
 * config variables whose state 0 means issued and 1 idle; several members carry state from one
 * frame to the next: inactivePauseDone_, inactiveTimerState_, windowModeFrames_ and
 * suspendedFrames_.
 */
#include "framework/GameBase.h"

#include <cstdio>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Config.h"
#include "engine/kernel/Console.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/EngineSettings.h"
#include "engine/kernel/FileManager.h"
#include "engine/kernel/FileReplacer.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/TimerManager.h"
#include "engine/kernel/Window.h"
#include "engine/render/ModelManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderDescriptor.h"
#include "engine/render/ShaderManager.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoresTable.h"
#include "framework/LevelEntry.h"
#include "framework/LevelManagerBase.h"
#include "framework/LevelState.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileLevelStatisticsBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/StageEntry.h"
#include "framework/Tutorial.h"
#include "framework/windows/GUIContinueGameLogicWindowBase.h"
#include "framework/windows/GUIDeleteProfileWindowBase.h"
#include "framework/windows/GUIExitWindowBase.h"
#include "framework/windows/GUIGameCompleteWindowBase.h"
#include "framework/windows/GUIGameLogicGameExitWindowBase.h"
#include "framework/windows/GUIGameLogicMenuExitWindowBase.h"
#include "framework/windows/GUIGameLogicMenuWindowBase.h"
#include "framework/windows/GUIGameLogicPauseWindowBase.h"
#include "framework/windows/GUIGameLogicRestartWindowBase.h"
#include "framework/windows/GUIGameLogicWindowBase.h"
#include "framework/windows/GUIGameOverWindowBase.h"
#include "framework/windows/GUIHelpWindowBase.h"
#include "framework/windows/GUIHighScoresWindowBase.h"
#include "framework/windows/GUILevelCompleteWindowBase.h"
#include "framework/windows/GUILoadingWindowBase.h"
#include "framework/windows/GUILogosWindowBase.h"
#include "framework/windows/GUIMainMenuWindowBase.h"
#include "framework/windows/GUINewProfileWindowBase.h"
#include "framework/windows/GUIOptionsWindowBase.h"
#include "framework/windows/GUIProfileNameConflictWindowBase.h"
#include "framework/windows/GUIProfilesWindowBase.h"
#include "framework/windows/GUIRenameProfileWindowBase.h"
#include "framework/windows/GUIStageCompleteWindowBase.h"
#include "framework/windows/GUIStartGameLogicWindowBase.h"
#include "framework/windows/GUITutorialWindowBase.h"
#include "framework/windows/GUIWelcomeWindowBase.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUITextTool.h"
#include "gui_tools/GUIToolManager.h"
#include "platform/WinTimers.h"
#include "tools/DataKeeper.h"
#include "tools/Sprite2D.h"
#include "tools/SpriteManager.h"

namespace GameFramework {

namespace {

// Used by suspended and inactive frames; SleepEx is alertable (TRUE), so the wait can end early
// for queued completion routines.
constexpr DWORD kIdleSleepMilliseconds = 300;
// Music is paused at once around a device reset and fades back in over two seconds.
constexpr float kMusicFadeRate = 0.5f;
// Counted by FollowWindowModeChange: the mode check is issued in the second frame that ends with
// the switch command still issued.
constexpr int kWindowModeFramesBeforeUpdate = 2;
// Names of console variables; all but the last are registered by RegisterConsoleCommands, while
// v_window_change_mode is only read and set idle here.
constexpr const char* kUsedVideoMemoryCommand = "d_get_used_video_memory_size";
constexpr const char* kManagersOccupationCommand = "d_get_manages_occupation";
constexpr const char* kLoadedTexturesCommand = "d_get_loaded_textures";
constexpr const char* kShowStatisticsVariable = "d_show_statistics";
constexpr const char* kUpdateVideoModeCommand = "g_update_video_mode";
constexpr const char* kOpenMapCommand = "g_open_map";
constexpr const char* kResetMapCommand = "g_reset_map";
constexpr const char* kDisableCheatsCommand = "g_disable_cheats";
constexpr const char* kWindowChangeModeCommand = "v_window_change_mode";

// The code's convention: a command state of 0 means issued, and SetIdle writes 1 once it has been
// seen.
bool IsIssued(const char* command) { return Vantor::Config::Instance()->GetCommandState(command) == 0; }
void SetIdle(const char* command) { Vantor::Config::Instance()->SetCommandState(command, 1); }

// An issued command is set idle before its owner acts on it.
bool TakeIssued(const char* command) {
    if (!IsIssued(command)) return false;
    SetIdle(command);
    return true;
}

void Print(const std::string& text) { Vantor::MessageManager::Instance()->PrintMessage(text); }

// Deleting a null pointer does nothing, and the pointer is nulled afterwards. So DestroyWindows
// called by a derived class, and then again by the destructor, deletes each object once, and
// objects never made are passed over.
template <class Object>
void Destroy(Object*& object) {
    delete object;
    object = nullptr;
}

// Adapters that give ForEachMade a plain function pointer; the comma fold there visits its
// arguments left to right.
void UpdateOf(GUIFrameworkWindow& window) { window.Update(); }
void ResetResultOf(GUIFrameworkWindow& window) { window.ResetResult(); }

// Visits the windows that exist, in the order given.
template <class... Windows>
void ForEachMade(void (*visit)(GUIFrameworkWindow&), Windows*... windows) {
    ((windows ? visit(*windows) : void()), ...);
}

}  // namespace

// userDataFolder_ starts as the maker's and game's folder, for example <user data>\M\G for maker M
// and game G. Initialize later appends the distributor.
GameBase::GameBase(const std::wstring& maker, const std::wstring& gameName, std::int32_t version,
                   const std::wstring& registryKey, const std::wstring& installPath, const std::wstring& distributor,
                   std::uint32_t restoreMessage)
    : maker_(maker),
      gameName_(gameName),
      version_(version),
      distributor_(distributor),
      registryKey_(registryKey),
      restoreMessage_(restoreMessage),
      installPath_(installPath),
      userDataFolder_(Vantor::FileManager::GetUserDataFolder() + L"\\" + maker + L"\\" + gameName) {}

// Windows and level logic go first, the engine last. The font and text tools are only dropped, not
// deleted, because the tool manager deleted after them owns them.
GameBase::~GameBase() {
    DestroyWindows();
    Destroy(tutorial_);
    Destroy(highScoresTable_);
    Destroy(profileManager_);
    Destroy(levelManager_);
    Destroy(gameData_);
    Destroy(levelData_);
    Destroy(previousLevelData_);
    Destroy(spriteManager_);
    // Not deleted: this pointer and the next belong to toolManager_.
    fontTool_ = nullptr;
    textTool_ = nullptr;
    Destroy(toolManager_);
    Destroy(audioManager_);
    Destroy(engine_);
}

// The level logic goes first, then the windows roughly in reverse of their creation, with the
// cursor and tutorial window last.
void GameBase::DestroyWindows() {
    Destroy(gameLogic_);
    Destroy(levelCompleteWindow_);
    Destroy(stageCompleteWindow_);
    Destroy(gameCompleteWindow_);
    Destroy(gameOverWindow_);
    Destroy(gameLogicGameExitWindow_);
    Destroy(gameLogicRestartWindow_);
    Destroy(gameLogicMenuExitWindow_);
    Destroy(gameLogicMenuWindow_);
    Destroy(gameLogicPauseWindow_);
    Destroy(gameLogicWindow_);
    Destroy(helpWindow_);
    Destroy(optionsWindow_);
    Destroy(highScoresWindow_);
    Destroy(continueGameLogicWindow_);
    Destroy(startGameLogicWindow_);
    Destroy(profileNameConflictWindow_);
    Destroy(profilesWindow_);
    Destroy(newProfileWindow_);
    Destroy(renameProfileWindow_);
    Destroy(deleteProfileWindow_);
    Destroy(mainMenuWindow_);
    Destroy(exitWindow_);
    Destroy(welcomeWindow_);
    Destroy(gameLogicLoadingWindow_);
    Destroy(gameLoadingWindow_);
    Destroy(logosWindow_);
    Destroy(cursor_);
    Destroy(tutorialWindow_);
}

// Precondition: called once, from the derived constructor. Each step relies on members made by
// earlier ones, such as tutorial_ on profileManager_ and the console font on fontTool_.
void GameBase::Initialize() {
    Vantor::EngineSettings settings;
    FillEngineSettings(settings);
    // The texture manager and GUI sound manager are fetched only after the engine exists.
    engine_ = new Vantor::Engine(settings);
    textureManager_ = Vantor::ShaderManager::Instance()->GetTextureManager();
    guiSoundManager_ = Vantor::GUIManager::Instance()->GetSoundManager();
    // FillEngineSettings ran before this line, so the config and log live in <user data>\M\G.
    // Leftover removal beyond the config folder, the high scores and the profiles use <user
    // data>\M\G\<distributor>.
    userDataFolder_ += L"\\" + distributor_;
    // A save cut short (a crash, a kill) leaves its temporary file beside the file it was
    // to replace; none outlives the next start.
    for (const std::wstring& folder : {settings.configFolder, userDataFolder_, userDataFolder_ + L"\\profiles"})
        Vantor::FileReplacer::RemoveLeftovers(folder);
    // Registered before any frame reads the commands in ExecuteConsoleCommands.
    RegisterConsoleCommands();

    toolManager_ = new GUITools::GUIToolManager();
    fontTool_ = toolManager_->GetFontTool();
    textTool_ = toolManager_->GetTextTool();
    spriteManager_ = new GameTools::SpriteManager();
    // Makes this sprite manager the one returned by SpriteManager::Instance; spriteManager_ still
    // owns it.
    GameTools::SpriteManager::Instance(spriteManager_);
    Vantor::Window::Instance()->SetTitle(textTool_->GetText("game_title"));
    SetupGUIScreen();
    CreateConsole();
    // The console stays disabled until CheckCheatPhrase enables it; g_disable_cheats disables it
    // again.
    Vantor::Console::Instance()->SetEnabled(false);

    // The engine's sound manager can be null (PrintManagersOccupation allows for it); the default
    // volumes come from the overridable getters.
    audioManager_ = new AudioManager(GetDefaultMusicVolume(), GetDefaultSoundVolume(), engine_->GetSoundManager());
    levelManager_ = CreateLevelManager();
    profileManager_ = CreateProfileManager();
    // Keeps at most kHighScoresPerKey (10) scores per key, stored in the distributor folder.
    highScoresTable_ = new HighScoresTable(kHighScoresPerKey, userDataFolder_);
    tutorial_ = new Tutorial(profileManager_);

    gameData_ = CreateGameData();
    gameData_->LoadResourceList(kBasicResources, true);
    gameData_->LoadResourceList(kAdditionalResources, false);

    // Only the cursor, logos window and game loading window exist before CreateWindows. Every
    // handler and pass in Update therefore checks its window for null.
    cursor_ = CreateGameCursor();
    logosWindow_ = CreateLogosWindow();
    gameLoadingWindow_ = CreateGameLoadingWindow();
    LoadSounds();
    logosWindow_->Open(WindowId::Game);
}

// packCacheLimit is 16 * 1024 * 1024 bytes. The default display mode is 1024 by 768 at 32 bits,
// full screen.
void GameBase::FillEngineSettings(Vantor::EngineSettings& settings) {
    settings.title = gameName_;
    settings.version = version_;
    settings.baseFolder = installPath_;
    settings.saveConfigAtExit = true;
    settings.configName = gameName_;
    settings.logEnabled = true;
    settings.logFlush = false;
    settings.logFolder = userDataFolder_;
    settings.logName = gameName_;
    settings.configFolder = userDataFolder_;
    settings.usePacks = true;
    settings.dataFolder = L"data";
    settings.packCacheLimit = 16777216;
    settings.hostWindow = nullptr;
    settings.iconId = 0;
    settings.forceDefaultMode = false;
    settings.displayMode = "1024x768x32";
    settings.forceDefaultFullscreen = false;
    settings.fullscreen = true;
    settings.exactVideoMode = false;
    settings.stencilBufferWanted = false;
    settings.centreWindow = true;
    settings.windowPosition = Vantor::Vector2i{0, 0};
    settings.restoreMessageId = restoreMessage_;
    settings.use3DSound = false;
}

// GUI layout uses an 800 by 600 screen, whatever the display mode.
void GameBase::SetupGUIScreen() { Vantor::GUIManager::Instance()->SetScreenSize(800.0f, 600.0f); }

void GameBase::CreateConsole() {
    engine_->CreateConsole(engine_->GetTitleWithVersion(), Vantor::ShaderDescriptor(true, false, "console\\console", false),
                           fontTool_->GetFontIndex("console"), 95, 93, 94, "~", 0.95f, 308.0f, 1000.0f);
}

// Precondition: called once. The windows made in Initialize are not remade here, and the member
// each result goes to is overwritten without a delete.
void GameBase::CreateWindows() {
    gameLogicLoadingWindow_ = CreateGameLogicLoadingWindow();
    welcomeWindow_ = CreateWelcomeWindow();
    exitWindow_ = CreateExitWindow();
    mainMenuWindow_ = CreateMainMenuWindow();
    profilesWindow_ = CreateProfilesWindow();
    newProfileWindow_ = CreateNewProfileWindow();
    renameProfileWindow_ = CreateRenameProfileWindow();
    deleteProfileWindow_ = CreateDeleteProfileWindow();
    profileNameConflictWindow_ = CreateProfileNameConflictWindow();
    startGameLogicWindow_ = CreateStartGameLogicWindow();
    continueGameLogicWindow_ = CreateContinueGameLogicWindow();
    highScoresWindow_ = CreateHighScoresWindow();
    optionsWindow_ = CreateOptionsWindow();
    helpWindow_ = CreateHelpWindow();
    gameLogicWindow_ = CreateGameLogicWindow();
    gameLogicPauseWindow_ = CreateGameLogicPauseWindow();
    gameLogicMenuWindow_ = CreateGameLogicMenuWindow();
    gameLogicMenuExitWindow_ = CreateGameLogicMenuExitWindow();
    gameLogicRestartWindow_ = CreateGameLogicRestartWindow();
    gameLogicGameExitWindow_ = CreateGameLogicGameExitWindow();
    levelCompleteWindow_ = CreateLevelCompleteWindow();
    stageCompleteWindow_ = CreateStageCompleteWindow();
    gameCompleteWindow_ = CreateGameCompleteWindow();
    gameOverWindow_ = CreateGameOverWindow();
    tutorialWindow_ = CreateTutorialWindow();
}

// Precondition: a current profile and a level logic exist; neither pointer is checked.
void GameBase::FillLevelStatistics(ProfileLevelStatisticsBase& record) {
    record.mode = profileManager_->GetCurrentProfile()->GetMode();
    record.level = gameLogic_->GetLevelEntry()->key;
    record.time = gameLogic_->GetTime();
}

bool GameBase::IsExitRequested() const { return engine_->IsExitRequested(); }

// On the first suspended frame suspendedFrames_ goes from 0 to 1 and the frame carries on.
// IsApplicationActive is false while suspended, so RunInactiveFrame pauses the level once. From
// the second suspended frame on, only messages are pumped, with a 300 ms sleep. Leaving suspension
// resets the count.
void GameBase::Frame() {
    Vantor::Window* window = Vantor::Window::Instance();
    if (window->IsSuspended()) {
        if (suspendedFrames_ > 0) {
            // The messages are still pumped, so that the resume announcement is seen.
            window->Update();
            SleepEx(kIdleSleepMilliseconds, TRUE);
            return;
        }
        ++suspendedFrames_;
    } else {
        suspendedFrames_ = 0;
    }
    if (IsApplicationActive())
        RunActiveFrame();
    else
        RunInactiveFrame();
}

// A device that is not ready counts as active only while no recovery is pending. A lost device
// awaiting recovery keeps the game in inactive frames.
bool GameBase::IsApplicationActive() const {
    const Vantor::Window* window = Vantor::Window::Instance();
    const Vantor::RenderSystem* render = Vantor::RenderSystem::Instance();
    return window->HasFocus() && !window->IsMinimized() && !window->IsSuspended() &&
           (render->IsReady() || !render->IsRecoverPending());
}

// Window, render system and timers still update, so focus returns and device recovery can be
// noticed. The sound manager is set inactive on every inactive frame.
void GameBase::RunInactiveFrame() {
    if (!inactivePauseDone_) {
        PauseForInactivity();
        inactivePauseDone_ = true;
    }
    Vantor::Window::Instance()->Update();
    Vantor::RenderSystem::Instance()->Update();
    Vantor::TimerManager::Instance()->Update();
    if (Vantor::SoundManager* sounds = engine_->GetSoundManager()) sounds->SetActive(false);
    SleepEx(kIdleSleepMilliseconds, TRUE);
}

// Two cases. A running level with no tutorial hint is paused through the pause window, and
// inactiveTimerState_ = true keeps its timer paused when activity returns, until the player
// resumes. Otherwise the timer's current paused state is saved and the timer paused. For example,
// a timer running (false) is paused now and set back to false by RunActiveFrame.
void GameBase::PauseForInactivity() {
    if (!gameLogic_) return;
    const bool hintShowing = tutorial_ && tutorial_->IsActive();
    if (gameLogic_->GetState() == LevelState::Running && !hintShowing) {
        gameLogic_->Pause(true);
        if (gameLogicWindow_) gameLogicWindow_->SetActive(false);
        if (gameLogicPauseWindow_) gameLogicPauseWindow_->Open(WindowId::Game);
        // The player resumes the level from the pause window.
        inactiveTimerState_ = true;
        return;
    }
    inactiveTimerState_ = gameLogic_->IsTimerPaused();
    gameLogic_->SetTimerPaused(true);
}

// The device reset runs before BeginFrame, so it never falls inside an engine frame. The
// window-mode counter is advanced after EndFrame.
void GameBase::RunActiveFrame() {
    if (inactivePauseDone_) {
        if (gameLogic_) gameLogic_->SetTimerPaused(inactiveTimerState_);
        inactivePauseDone_ = false;
    }
    ApplyVideoMode();
    engine_->BeginFrame();
    CheckCheatPhrase();
    OnFrameHook();
    ExecuteConsoleCommands();
    Update();
    engine_->EndFrame();
    FollowWindowModeChange();
}

// CheckVideoMode runs only when the command was issued, but a reset pending from any cause is
// carried out here. Music pauses at once before the reset and fades back in afterwards.
void GameBase::ApplyVideoMode() {
    Vantor::RenderSystem* render = Vantor::RenderSystem::Instance();
    if (TakeIssued(kUpdateVideoModeCommand)) render->CheckVideoMode();
    if (!render->IsResetPending()) return;
    audioManager_->PauseAllMusic(true, false, kMusicFadeRate);
    RestoreDevice();
    audioManager_->PauseAllMusic(false, true, kMusicFadeRate);
    // The keys of the switch (Alt+Enter) must not reach the game.
    Vantor::Controls::Instance()->BlockUntilReleased();
}

void GameBase::FollowWindowModeChange() {
    // The windows showing the full-screen choice take the new value while the command
    // stays issued; the counter keeps its count over frames in which it is idle.
    if (!IsIssued(kWindowChangeModeCommand)) return;
    if (++windowModeFrames_ < kWindowModeFramesBeforeUpdate) return;
    windowModeFrames_ = 0;
    SetIdle(kWindowChangeModeCommand);
    // Issues g_update_video_mode directly (state 0), so the next frame's ApplyVideoMode calls
    // CheckVideoMode.
    Vantor::Config::Instance()->SetCommandState(kUpdateVideoModeCommand, 0);
}

// Overridable; a game may reset the device another way.
void GameBase::RestoreDevice() { Vantor::RenderSystem::Instance()->ResetDevice(Vantor::RenderSystem::kResetDevice); }

// Example: a handler in pass 1 opens a window that reports while opening. Pass 1's reset clears
// the results seen in pass 1, and pass 2 dispatches the new result in the same frame. Each result
// is handled in one pass only, and a chain up to three windows long is answered within one frame.
void GameBase::Update() {
    audioManager_->Update();
    // A window that reports while being opened is answered in the same frame.
    for (int pass = 0; pass < 3; ++pass) {
        DispatchWindowResults();
        ResetWindowResults();
    }
    UpdateWindows();
    if (cursor_) cursor_->Update();
    spriteManager_->Update();
}

// Every command is registered with an empty default. d_show_statistics is a Bool bound to
// showStatistics_ with the default "0".
void GameBase::RegisterConsoleCommands() {
    Vantor::Config* config = Vantor::Config::Instance();
    const auto registerCommand = [config](const char* name) {
        config->RegisterVariable(name, Vantor::ConfigVariableType::Command, false, false, nullptr, "", false);
    };
    registerCommand(kUsedVideoMemoryCommand);
    registerCommand(kManagersOccupationCommand);
    registerCommand(kLoadedTexturesCommand);
    config->RegisterVariable(kShowStatisticsVariable, Vantor::ConfigVariableType::Bool, false, true, &showStatistics_,
                             "0", false);
    registerCommand(kUpdateVideoModeCommand);
    registerCommand(kOpenMapCommand);
    registerCommand(kResetMapCommand);
    registerCommand(kDisableCheatsCommand);
}

// Checked in a fixed order, each set idle before it acts. g_disable_cheats only disables the
// console, so typing the cheat phrase can enable it again.
void GameBase::ExecuteConsoleCommands() {
    if (TakeIssued(kUsedVideoMemoryCommand)) PrintUsedVideoMemory();
    if (TakeIssued(kManagersOccupationCommand)) PrintManagersOccupation();
    if (TakeIssued(kLoadedTexturesCommand)) PrintLoadedTextures();
    if (TakeIssued(kOpenMapCommand)) OpenAllLevels();
    if (TakeIssued(kResetMapCommand)) ResetLevelProgress();
    if (TakeIssued(kDisableCheatsCommand)) {
        if (Vantor::Console* console = engine_->GetConsole()) console->SetEnabled(false);
    }
}

// Bytes divided by 1048576 give mebibytes, printed to two decimals; for example, 52428800 bytes
// prints "50.00 Mb".
void GameBase::PrintUsedVideoMemory() {
    char megabytes[32];
    std::snprintf(megabytes, sizeof(megabytes), "%.2f",
                  static_cast<double>(static_cast<float>(textureManager_->GetUsedVideoMemorySize()) / 1048576.0f));
    Print(std::string("Video Memory Used: ") + megabytes + " Mb");
}

void GameBase::PrintManagersOccupation() {
    const Vantor::ShaderManager* shaders = Vantor::ShaderManager::Instance();
    const Vantor::SoundManager* sounds = engine_->GetSoundManager();
    Print("Shader users count: " + std::to_string(shaders->GetShaderUserCount()));
    Print("Shaders count: " + std::to_string(shaders->GetShaderCount()));
    Print("Textures count: " + std::to_string(textureManager_->GetTextureCount()));
    Print("Models count: " + std::to_string(Vantor::ModelManager::Instance()->GetModelCount()));
    // A game without a sound device has no sounds.
    Print("Sounds count: " + std::to_string(sounds ? sounds->GetSoundCount() : 0));
}

// Prints one line per texture: its index, key and video bytes cast to 32 bits.
void GameBase::PrintLoadedTextures() {
    std::vector<Vantor::Texture2D*> textures;
    textureManager_->GetTextures(textures);
    for (std::size_t i = 0; i < textures.size(); ++i)
        Print("Texture " + std::to_string(i) + ": " + textures[i]->key +
              " (used memory: " + std::to_string(static_cast<std::uint32_t>(textures[i]->videoBytes)) + ")");
}

// Without a current profile nothing changes. stage-- > 0 walks the unsigned index down from the
// last stage and stops after stage 0; with no stages the loop never runs. Example: level counts
// 10, 8, 0 skip stage 2 and set the maximum to {1, 7}. The current level then goes back to {0, 0}.
void GameBase::OpenAllLevels() {
    ProfileBase* profile = profileManager_->GetCurrentProfile();
    if (!profile) return;
    // The last level that exists: stages without levels at the end are passed over.
    for (std::size_t stage = levelManager_->GetStageCount(); stage-- > 0;) {
        const std::int32_t levels = levelManager_->GetStage(stage)->levelCount;
        if (levels <= 0) continue;
        profile->SetMaxLevel(LevelKey{static_cast<std::uint8_t>(stage), static_cast<std::uint8_t>(levels - 1)}, false);
        break;
    }
    profile->SetCurrentLevel(LevelKey{0, 0});
}

// Without a current profile nothing happens. The reset progress is written at once through Save.
void GameBase::ResetLevelProgress() {
    ProfileBase* profile = profileManager_->GetCurrentProfile();
    if (!profile) return;
    // The maximum level stays: a profile only ever raises it.
    profile->SetCurrentLevel(LevelKey{0, 0});
    profile->ResetGameProgress();
    profile->SetGameInProgress(false);
    profile->Save();
}

// Only while a console exists and is disabled. Take consumes the typed phrase, so one phrase
// enables the console once.
void GameBase::CheckCheatPhrase() {
    Vantor::Console* console = engine_->GetConsole();
    if (!console || console->IsEnabled()) return;
    if (!cheatPhrase_.Take(*Vantor::Controls::Instance())) return;
    console->SetEnabled(true);
    console->Open();
    PrintCheatHelp();
}

void GameBase::PrintCheatHelp() {
    Vantor::MessageManager* log = Vantor::MessageManager::Instance();
    const std::string rule(39, '-');
    log->PrintHighlight("");
    log->PrintHighlight(rule);
    log->PrintHighlight("- CHEAT MODE ON");
    log->PrintHighlight(rule);
    // The key shown is the default console key, whatever "ui_console_key" holds.
    log->PrintHighlight("- Key \"~\" - toggle console");
    log->PrintHighlight("- Console command \"g_disable_cheats\" - cheat mode off");
}

// The level's end is checked only when the logic reports a change, and ResetWindowResults clears
// that flag. This check sits after the level windows and before the end-of-level windows. A window
// opened by OnLevelWon or OnLevelLost is therefore handled later in the same pass.
void GameBase::DispatchWindowResults() {
    // Each window is looked at when its turn comes: a handler may make windows.
    if (logosWindow_) OnLogosWindow();
    if (gameLoadingWindow_) OnGameLoadingWindow();
    if (welcomeWindow_) OnWelcomeWindow();
    if (exitWindow_) OnExitWindow();
    if (mainMenuWindow_) OnMainMenuWindow();
    if (profilesWindow_) OnProfilesWindow();
    if (gameLogicLoadingWindow_) OnGameLogicLoadingWindow();
    if (newProfileWindow_) OnNewProfileWindow();
    if (renameProfileWindow_) OnRenameProfileWindow();
    if (deleteProfileWindow_) OnDeleteProfileWindow();
    if (profileNameConflictWindow_) OnProfileNameConflictWindow();
    if (startGameLogicWindow_) OnStartGameLogicWindow();
    if (continueGameLogicWindow_) OnContinueGameLogicWindow();
    if (highScoresWindow_) OnHighScoresWindow();
    if (optionsWindow_) OnOptionsWindow();
    if (helpWindow_) OnHelpWindow();
    if (gameLogicWindow_) OnGameLogicWindow();
    if (gameLogicPauseWindow_) OnGameLogicPauseWindow();
    if (gameLogicMenuWindow_) OnGameLogicMenuWindow();
    if (gameLogicMenuExitWindow_) OnGameLogicMenuExitWindow();
    if (gameLogicRestartWindow_) OnGameLogicRestartWindow();
    if (gameLogicGameExitWindow_) OnGameLogicGameExitWindow();
    if (gameLogic_ && gameLogic_->IsChanged()) {
        if (gameLogic_->GetState() == LevelState::Won)
            OnLevelWon();
        else if (gameLogic_->GetState() == LevelState::Lost)
            OnLevelLost();
    }
    if (levelCompleteWindow_) OnLevelCompleteWindow();
    if (stageCompleteWindow_) OnStageCompleteWindow();
    if (gameCompleteWindow_) OnGameCompleteWindow();
    if (gameOverWindow_) OnGameOverWindow();
}

// Clears the results of every window that DispatchWindowResults looks at. The tutorial window and
// cursor are not among them.
void GameBase::ResetWindowResults() {
    ForEachMade(ResetResultOf, logosWindow_, gameLoadingWindow_, gameLogicLoadingWindow_, welcomeWindow_, exitWindow_,
                mainMenuWindow_, profilesWindow_, newProfileWindow_, renameProfileWindow_, deleteProfileWindow_,
                profileNameConflictWindow_, startGameLogicWindow_, continueGameLogicWindow_, highScoresWindow_,
                optionsWindow_, helpWindow_, gameLogicWindow_, gameLogicPauseWindow_, gameLogicMenuWindow_,
                gameLogicMenuExitWindow_, gameLogicRestartWindow_, gameLogicGameExitWindow_, levelCompleteWindow_,
                stageCompleteWindow_, gameCompleteWindow_, gameOverWindow_);
    if (gameLogic_) gameLogic_->ClearChanged();
}

// The tutorial advances by the frame time before its window updates. The end-of-level windows
// update after the level logic, the other windows before it.
void GameBase::UpdateWindows() {
    if (tutorial_) tutorial_->Update(Vantor::TimerManager::Instance()->GetFrameTime());
    if (tutorialWindow_) tutorialWindow_->Update();
    ForEachMade(UpdateOf, logosWindow_, gameLoadingWindow_, welcomeWindow_, exitWindow_, mainMenuWindow_,
                profilesWindow_, newProfileWindow_, renameProfileWindow_, deleteProfileWindow_,
                profileNameConflictWindow_, gameLogicLoadingWindow_, startGameLogicWindow_, continueGameLogicWindow_,
                highScoresWindow_, optionsWindow_, helpWindow_, gameLogicWindow_, gameLogicPauseWindow_,
                gameLogicMenuWindow_, gameLogicMenuExitWindow_, gameLogicRestartWindow_, gameLogicGameExitWindow_);
    if (gameLogic_) gameLogic_->Update();
    ForEachMade(UpdateOf, levelCompleteWindow_, stageCompleteWindow_, gameCompleteWindow_, gameOverWindow_);
}

}  // namespace GameFramework
