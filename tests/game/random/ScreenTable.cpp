/*
 * Names the screen in front by testing windows in a fixed order: an open menu window, the house,
 * the final window, unfinished logos, the comic, and then the day. The first match wins, so a menu
 * open over a running day reads as the menu. With no match the name is empty. Reachable returns
 * one static list built on first use.
 */
#include "tests/game/random/ScreenTable.h"

#include "framework/Tutorial.h"
#include "framework/windows/GUITutorialWindowBase.h"
#include "game/screens/GUIFinalWindow.h"
#include "game/screens/GUIHouseWindow.h"
#include "game/screens/GUILogosWindow.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "engine/gui/GUIWindow.h"
#include "tests/game/object/GameProbe.h"

namespace randomplay {

namespace {

constexpr const char* kLayoutPrefix = "window_";

bool Visible(const Vantor::GUIWindow* window) { return window && window->IsVisible(); }

}  // namespace

std::string ScreenTable::Current(const gameobjecttest::GameProbe& game) {
    if (game.menuWindowManager_)
        for (const Morvane::GUIMenuWindow* window : game.menuWindowManager_->GetWindows())
            if (window->IsOpen()) return window->GetLayoutName().substr(std::string(kLayoutPrefix).size());
    if (game.houseWindow_ && Visible(game.houseWindow_->GetRootWindow())) return "house";
    if (game.finalWindow_ && Visible(game.finalWindow_->GetRoot())) return "final";
    // The logos play in front of the comic's first page, which waits under them.
    const auto* logos = dynamic_cast<const Morvane::GUILogosWindow*>(game.logosWindow_);
    // The logos count as the screen until their phase is Finished, even though the comic is
    // already visible under them.
    if (logos && logos->GetPhase() != Morvane::GUILogosWindow::Phase::Finished) return "logos";
    if (game.introductionWindow_ && game.introductionWindow_->IsVisible()) return "comic";
    if (game.GetGameLogic()) {
        // A day showing a tutorial hint is "day_hint"; any other day is "day".
        const bool hint = game.tutorialWindow_ && game.tutorialWindow_->IsShowing();
        return hint ? "day_hint" : "day";
    }
    return "";
}

const std::vector<std::string>& ScreenTable::Reachable() {
    static const std::vector<std::string> screens = {
        "logos", "comic", "game_loading", "welcome", "main_menu", "exit", "profiles", "new_profile",
        "rename_profile", "delete_profile", "profile_name_conflict", "options", "high_scores", "meeting",
        "start_game", "day", "day_hint", "game_logic_pause", "game_logic_menu", "game_logic_menu_exit",
        "game_logic_restart", "game_logic_game_exit", "level_complete", "day_complete", "mechanic", "upgrade",
        "house", "final", "reset_profile",
    };
    return screens;
}

}  // namespace randomplay
