/*
 * Builds a test game that runs one of the game's days under the game's in-day display, writing
 * everything it loads into a temporary folder first. The constructor writes the layout and two
 * generated fonts, runs the deferred initialisation, loads the data and adds flat-coloured
 * pictures before the windows are made. The overridden factories give the framework the game's
 * profile manager, data keeper and display window, and StartDay puts a player's day behind that
 * display. Step moves the virtual clock before each framework frame, and Click and PressKey inject
 * input through the platform seams for a later frame to read.
 */
#include "tests/game/screens/DisplayGame.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "content/FontGenerator.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/Window_WinOS.h"
#include "framework/LevelManagerBase.h"
#include "framework/Tutorial.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIGameLogicWindow.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "platform/Clock.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/game/screens/DialogueArt.h"

namespace displaytest {

namespace {

constexpr const char* kTypeface = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An 800 by 600 container whose bar and controls sit at GUI heights 552 and 556; Click turns those
// heights into pixel rows near the top of the client area.
constexpr const char* kLayout = R"(<window name="window_game_logic" position="0 0" size="800 600">
  <window name="window" shader="display_bar" position="8 552" size="784 48" />
  <window name="money" height="2" position="24 556" size="200 40">
    <text_label name="text_right" font="display" text="'%MONEY%'" alignment_v="center" size="200 40" />
  </window>
  <button name="menu" height="2" shader="display_button" position="472 556" size="144 40" />
  <check_box name="fullscreen" height="2" shader="display_button" position="640 556" size="40 40" />
  <button name="minimize" height="2" shader="display_button" position="696 556" size="40 40" />
  <button name="close" height="2" shader="display_button" position="744 556" size="40 40" />
</window>)";

// A font made by FreeType from the typeface in one colour (0xRRGGBB).
std::vector<Content::FontGenerator::File> MakeFont(std::uint32_t size, std::uint32_t colour) {
    Content::FontGenerator::Options options{kTypeface, size};
    options.fill = colour;
    return Content::FontGenerator::Build(options);
}

// Each generated file goes under data/fonts/<name>/ with its own file name, so the folder holds
// the whole font under the name the layout and display look up.
void WriteFont(const testsupport::TempFolder& folder, const std::string& name,
               const std::vector<Content::FontGenerator::File>& files) {
    for (const Content::FontGenerator::File& file : files)
        folder.WriteFile("data/fonts/" + name + "/" + file.name, std::string(file.bytes.begin(), file.bytes.end()));
}

// The money's and the statistics' fonts, each made once per process.
void WriteFonts(const testsupport::TempFolder& folder) {
    // Function-local statics build each font only once per process; each later game just writes
    // the cached bytes into its own folder.
    static const std::vector<Content::FontGenerator::File> money = MakeFont(24, DisplayGame::kMoneyColour);
    // Small enough for lines 15 units apart.
    static const std::vector<Content::FontGenerator::File> statistics = MakeFont(12, 0xFFFFFF);
    WriteFont(folder, DisplayGame::kMoneyFont, money);
    WriteFont(folder, Morvane::GUIGameLogicWindow::kStatisticsFont, statistics);
}

}  // namespace

DisplayGame::DisplayGame(const testsupport::TempFolder& folder, const std::wstring& installPath)
    : ReplayGameFolder(folder, installPath, {}), TestGame(journal, installPath, {}, InitializeLater{}) {
    folder.WriteFile("data/ui/windows/display.xml", kLayout);
    WriteFonts(folder);
    Initialize();
    GetGameData()->LoadAll();
    auto& data = static_cast<Morvane::GameData&>(*GetGameData());
    dialogueart::AddPicture(data, "comics/introduction/background", {20, 30, 90});
    dialogueart::AddPicture(data, "display_bar", {60, 40, 30});
    dialogueart::AddPicture(data, "display_button", {220, 220, 200});
    // The pictures are added before CreateWindows because the layout's bar and buttons name
    // display_bar and display_button as their shaders.
    CreateWindows();
}

DisplayGame::~DisplayGame() = default;

GameFramework::ProfileManagerBase* DisplayGame::CreateProfileManager() {
    return new Morvane::ProfileManager(audioManager_, userDataFolder_);
}

GameTools::DataKeeper* DisplayGame::CreateGameData() { return new Morvane::GameData(); }

GameFramework::GUIGameLogicWindowBase* DisplayGame::CreateGameLogicWindow() {
    auto* data = static_cast<Morvane::GameData*>(GetGameData());
    // The menu manager is made first and kept in menus_ because the display is given its pointer;
    // the display itself is returned to the framework, and display_ only borrows it.
    menus_ = std::make_unique<Morvane::GUIMenuWindowManager>(data);
    // The game's windows hang on one top container; the GUI manager destroys it last.
    Vantor::GUIWindow* top = Vantor::GUIManager::Instance()->CreateEmptyWindow(Vantor::GUIWindow::kShown, nullptr);
    display_ = new Morvane::GUIGameLogicWindow(static_cast<Morvane::ProfileManager*>(GetProfileManager()), data,
                                               GetToolManager(), menus_.get(), top);
    return display_;
}

Morvane::GameLogic& DisplayGame::StartDay() {
    // The start of the framework's flow is over.
    FindWindow("logos")->Close();
    auto& profiles = static_cast<Morvane::ProfileManager&>(*GetProfileManager());
    // Creates the replay player's profile if it is missing and selects it; MarkShown(0) then
    // records tutorial entry 0 as already shown.
    profiles.SelectProfile(profiles.CreateProfileIfMissing(replay::ReplayGame::kPlayer), true);
    GetTutorial()->MarkShown(0);
    const GameFramework::LevelManagerBase& levels = *GetLevelManager();
    // The day plays stage 0's level {0, 0}; SetGameLogic makes it the running level before the
    // display is opened over it, as the loading step would open it.
    auto* day = new Morvane::GameLogic(&profiles, GetAudioManager(), static_cast<Morvane::GameData*>(GetGameData()),
                                       nullptr, GetTutorial(), GetToolManager(), levels.GetStage(0),
                                       levels.GetLevel({0, 0}), 0);
    SetGameLogic(day);
    display_->OpenWith(GameFramework::WindowId::GameLogicLoading, day);
    return *day;
}

void DisplayGame::Step(float seconds) {
    // The seconds become whole microseconds on the virtual clock before the frame runs, so the
    // frame sees that time pass: the default 0.05 s adds 50000.
    platform::seam::AdvanceVirtualTime(static_cast<std::uint64_t>(std::lround(seconds * 1e6f)));
    Frame();
}

void DisplayGame::Steps(int count) {
    for (int frame = 0; frame < count; ++frame) Step();
}

void DisplayGame::Click(const Vantor::GUIWindow& element) {
    const Vantor::Vector2 middle = element.GetAbsolutePosition() + element.GetPosition() + element.GetSize() * 0.5f;
    // GUI heights count up from the bottom of the 600-unit screen while client rows count down, so
    // a middle at height 576 becomes row 23; the point is then turned into screen coordinates for
    // the injected move.
    POINT pixel{static_cast<LONG>(middle.x), static_cast<LONG>(599.0f - middle.y)};
    ClientToScreen(static_cast<Vantor::Window_WinOS*>(Vantor::Window::Instance())->GetWindowHandle(), &pixel);
    platform::seam::InjectMouseMove(pixel.x, pixel.y);
    platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, true);
    platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, false);
}

void DisplayGame::PressKey(unsigned virtualKey) {
    platform::seam::InjectKeyDown(virtualKey);
    platform::seam::InjectKeyUp(virtualKey);
}

}  // namespace displaytest
