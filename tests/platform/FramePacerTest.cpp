#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Clock.h"

namespace {

// These run on the headless backend's virtual clock: what the pacer waits is how far
// the clock moved beyond the time each frame took.
struct PacingCase {
    const char* name;
    bool verticalSync;
    std::uint32_t refreshRate;
    std::vector<std::uint64_t> frameTimes;  // microseconds of work before each presentation
    std::vector<std::uint64_t> presentedAt;  // when each presentation returned
};

class FramePacerTest : public ::testing::TestWithParam<PacingCase> {
protected:
    void SetUp() override { platform::seam::SetVirtualTime(1'000'000); }
    void TearDown() override { platform::seam::SetVirtualTime(0); }
};

TEST_P(FramePacerTest, PresentationsWaitForTheNextRefreshOnlyWithVerticalSync) {
    const PacingCase& c = GetParam();
    platform::FramePacer pacer;
    std::vector<std::uint64_t> presentedAt;
    for (std::uint64_t work : c.frameTimes) {
        platform::seam::AdvanceVirtualTime(work);
        pacer.Presented(c.verticalSync, c.refreshRate);
        presentedAt.push_back(platform::NowMicroseconds() - 1'000'000);
    }
    EXPECT_EQ(presentedAt, c.presentedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerTest,
    ::testing::Values(
        // 60 Hz: a refresh every 16666 microseconds; the first presentation never waits.
        PacingCase{"FastFramesWaitForTheRefresh", true, 60, {4000, 4000, 4000}, {4000, 20666, 37332}},
        PacingCase{"WithoutVerticalSyncNothingWaits", false, 60, {4000, 4000, 4000}, {4000, 8000, 12000}},
        PacingCase{"AnUnknownRateCountsAs60Hz", true, 0, {1000, 1000}, {1000, 17666}},
        PacingCase{"The75HzOfTheModeAreKept", true, 75, {1000, 1000}, {1000, 14333}},
        // A slow frame waits for nothing, and the refreshes count on from its presentation.
        PacingCase{"SlowFramesWaitForNothing", true, 60, {1000, 30000, 2000}, {1000, 31000, 47666}},
        // Frames a little short of the interval keep the display's beat, not a slower one.
        PacingCase{"TheBeatDoesNotDrift", true, 60, {0, 16000, 16000, 16000}, {0, 16666, 33332, 49998}}),
    [](const auto& info) { return info.param.name; });

TEST(FramePacerTest, TurningVerticalSyncOnAgainStartsANewBeat) {
    platform::seam::SetVirtualTime(0);
    platform::FramePacer pacer;
    pacer.Presented(true, 60);
    pacer.Presented(false, 60);  // no wait, and the beat is forgotten
    EXPECT_EQ(platform::NowMicroseconds(), 0u);
    platform::seam::AdvanceVirtualTime(2000);
    pacer.Presented(true, 60);
    EXPECT_EQ(platform::NowMicroseconds(), 2000u);
    pacer.Presented(true, 60);
    EXPECT_EQ(platform::NowMicroseconds(), 18666u);
}

}  // namespace
