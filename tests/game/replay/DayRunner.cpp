/*
 * Drives a replayed day one frame at a time: each frame gives the script's due steps, then the
 * player's decided step, as input, advances the virtual clock by one frame, plays the frame and
 * lets the watcher observe the customers. A step that was given is appended to the record with the
 * frame it was given at. A step whose target cannot be found, or whose input cannot be given,
 * becomes a fault instead. The log joins the watcher's customer records with the day's finances,
 * the frame it was won and the current profile's figures.
 */
#include "tests/game/replay/DayRunner.h"

#include <cmath>
#include <cstdint>

#include "framework/LevelState.h"
#include "game/GameLogic.h"
#include "game/ProfileManager.h"
#include "platform/Clock.h"
#include "platform/DirectDrawSeams.h"
#include "tests/game/replay/DayPlayer.h"
#include "tests/game/replay/InputDriver.h"
#include "tests/game/replay/DayHost.h"
#include "tests/game/replay/RoomView.h"
#include "tests/game/replay/TargetFinder.h"

namespace replay {

namespace {

// The frame length in whole microseconds, rounded: were it 0.05 s, each frame would advance the
// clock by 50000.
const std::uint64_t kFrameMicroseconds = static_cast<std::uint64_t>(std::lround(DayRunner::kFrameSeconds * 1e6));

}  // namespace

bool DayRunner::RunDay(unsigned maxFrames) {
    return RunUntil([this] { return IsDayWon(); }, maxFrames);
}

bool DayRunner::IsDayWon() const {
    const Morvane::GameLogic* day = game_.GetDay();
    return day && day->GetState() == GameFramework::LevelState::Won;
}

void DayRunner::RunFrame() {
    const auto& steps = script_.GetSteps();
    // nextStep_ only moves forward, so each step is given once. The loop stops at the first step
    // whose frame is still ahead, so a step listed after a later one waits for it.
    for (; nextStep_ < steps.size() && steps[nextStep_].frame <= frame_; ++nextStep_) Give(steps[nextStep_]);
    // The player decides after the script's steps, from the room as it stood before this frame
    // plays.
    if (player_)
        if (std::optional<ReplayStep> step = player_->Decide(frame_, Room())) Give(*step);

    // Time advances before the frame plays, so the frame reads exactly one frame's time.
    platform::seam::AdvanceVirtualTime(kFrameMicroseconds);
    game_.PlayFrame();
    // Nothing reads the headless device's calls of a replayed day: a frame's calls are let
    // go, so that days of frames are not kept at the record's bound.
    platform::seam::ClearDeviceCalls();
    // Customers are observed after the frame, and only while a day exists.
    if (const Morvane::GameLogic* day = game_.GetDay()) watcher_.Observe(frame_, *day->GetCustomerManager());
    // Only the first frame at which the day is won is kept.
    if (!wonFrame_ && IsDayWon()) wonFrame_ = frame_;
    ++frame_;
}

void DayRunner::Give(const ReplayStep& step) {
    ReplayStep given = step;
    // The record holds the frame the step was actually given at, not the frame the script named.
    given.frame = frame_;
    std::optional<Vantor::Vector2> point;
    if (step.action != ReplayStep::Action::Key) point = TargetFinder::Find(step.target, Room());
    // Only key steps may go without a point; for them the zero point is unused.
    if ((step.action != ReplayStep::Action::Key && !point) || !InputDriver::Give(given, point.value_or(Vantor::Vector2{}))) {
        faults_.push_back("frame " + std::to_string(frame_) + ": cannot be given: " + ReplayScript::ToText(step));
        return;
    }
    record_.Append(given);
}

RoomView DayRunner::Room() const {
    const Morvane::GameLogic* day = game_.GetDay();
    return day ? RoomView::Of(*day) : RoomView{};
}

DayLog DayRunner::GetLog() const {
    DayLog log;
    log.customers = watcher_.GetRecords();
    const Morvane::GameLogic* day = game_.GetDay();
    // Without a day, the log holds the customer records only.
    if (!day) return log;
    log.figures = DayFigures::Of(*day->GetFinances(), *day->GetCustomerManager());
    // This is 0 for a day that was never won.
    log.figures.endFrame = wonFrame_.value_or(0);
    log.figures.profile = ProfileFigures::Of(*game_.Profiles().GetCurrent());
    return log;
}

}  // namespace replay
