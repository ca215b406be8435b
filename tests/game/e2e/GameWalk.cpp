#include "tests/game/e2e/GameWalk.h"

#include <algorithm>
#include <cmath>

#include "game/Game.h"
#include "game/GameLogic.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/IntroductionScript.h"
#include "platform/Clock.h"
#include "tests/game/replay/DayRunner.h"
#include "tests/game/replay/InputDriver.h"
#include "tests/game/replay/TargetFinder.h"

namespace e2e {

namespace {

const std::uint64_t kStepMicroseconds = static_cast<std::uint64_t>(std::lround(replay::DayRunner::kFrameSeconds * 1e6));

}  // namespace

void GameWalk::PlayFrame() {
    game_.Frame();
    ++frames_;
}

Morvane::GameLogic* GameWalk::GetDay() const { return static_cast<Morvane::GameLogic*>(game_.GetGameLogic()); }

Morvane::ProfileManager& GameWalk::Profiles() const {
    return static_cast<Morvane::ProfileManager&>(*game_.GetProfileManager());
}

void GameWalk::Frame() {
    platform::seam::AdvanceVirtualTime(kStepMicroseconds);
    PlayFrame();
}

void GameWalk::Wait(float seconds) {
    const auto frames = static_cast<unsigned>(std::lround(seconds / replay::DayRunner::kFrameSeconds));
    for (unsigned frame = 0; frame < frames; ++frame) Frame();
}

void GameWalk::Click(const Vantor::GUIWindow& window) { replay::InputDriver::Click(replay::TargetFinder::HitCentre(window)); }

void GameWalk::ClickAt(float x, float y) { replay::InputDriver::Click({x, y}); }

bool GameWalk::ThroughComic(const Morvane::GUIIntroductionWindow& comic, const std::function<bool()>& ended,
                            const std::function<void(const std::string&)>& look) {
    int pressedStep = 0, balloons = 0;
    return Until(
        [&] {
            if (ended()) return true;
            using Step = Morvane::IntroductionScript::Step;
            const auto& steps = Morvane::IntroductionScript::Steps();
            const auto step =
                std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.step == comic.GetStep(); });
            if (step == steps.end() || step->step == pressedStep) return false;
            if (step->wait == Step::Wait::ClickWait && comic.GetTimer() >= Morvane::GUIIntroductionWindow::kClickGuard &&
                comic.GetBalloonText().GetFadeValue() > 0.99f) {
                look("comic balloon " + std::to_string(balloons++));
                Click(*comic.GetControl(comic.GetLayoutName() + step->control)->GetWindow());
                pressedStep = step->step;
            } else if (step->wait == Step::Wait::ClickPage &&
                       comic.GetTimer() > Morvane::GUIIntroductionWindow::kPageHintStart + 1.0f) {
                look("comic page");
                ClickAt(400.0f, 300.0f);
                pressedStep = step->step;
            }
            return false;
        },
        6000);
}

bool GameWalk::Type(const std::wstring& text) {
    for (const wchar_t character : text) {
        if (!replay::InputDriver::Type(character)) return false;
        Frame();
    }
    return true;
}

}  // namespace e2e
