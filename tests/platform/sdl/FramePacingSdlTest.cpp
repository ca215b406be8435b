// Presentation keeps to the display's refresh rate with vertical sync, windowed (a Blt
// after WaitForVerticalBlank) and full screen (a Flip without DDFLIP_NOVSYNC), even
// where the driver's swap returns at once (Mesa under Xvfb); without vertical sync
// nothing waits. Timed on the virtual clock: what a presentation waited is how far the
// clock moved.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/DirectDrawCaps.h"
#include "platform/WinUser.h"
#include "platform/WinUserSeams.h"
#include "tests/platform/DirectDrawTestSupport.h"

namespace {

using ddtest::Desc;

// Each test makes a DirectDraw object for one shown 64x64 popup, presents four frames through
// Waited, and compares the virtual microseconds each presentation used. SetUp starts the virtual
// clock at zero and resets windowing and graphics caps before the window exists. TearDown sets the
// cooperative level back to normal before the final Release, then resets caps, desktop and
// windowing. A test must set its display settings before calling MakeDirectDraw. Waited adds kWork
// to the clock before each presentation, so a vertical-sync wait shows as one refresh period minus
// that work.
constexpr std::uint64_t kWork = 4000;  // microseconds of a frame's drawing

class FramePacingSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps any bus address already set, so only a missing one is replaced.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
        platform::seam::UseVirtualClock();
        platform::seam::SetVirtualTime(0);
        platform::seam::ResetWindowing();
        platform::seam::ResetGraphicsCaps();
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"pacing window";
        ASSERT_NE(RegisterClassW(&windowClass), 0);
        window_ = CreateWindowExW(0, L"pacing window", L"GL", WS_POPUP, 100, 100, 64, 64, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
        ShowWindow(window_, SW_SHOW);
    }
    void TearDown() override {
        if (directDraw_) {
            directDraw_->SetCooperativeLevel(window_, DDSCL_NORMAL);
            // The count must reach 0, so each test has to release every surface it made before it
            // returns.
            EXPECT_EQ(directDraw_->Release(), 0u);
        }
        platform::seam::ResetGraphicsCaps();
        platform::seam::ResetDesktop();
        platform::seam::ResetWindowing();
    }

    // After the display's settings: DirectDraw takes them when it is made.
    void MakeDirectDraw(DWORD cooperativeLevel) {
        void* object = nullptr;
        ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
        directDraw_ = static_cast<IDirectDraw7*>(object);
        ASSERT_EQ(directDraw_->SetCooperativeLevel(window_, cooperativeLevel), DD_OK);
    }

    // The virtual time a presentation took, after a frame's work since the last one.
    template <typename Present>
    std::uint64_t Waited(Present present) {
        // At 60 Hz the period is 16666 µs, so after 4000 µs of work the next blank is 12666 µs
        // away.
        platform::seam::AdvanceVirtualTime(kWork);
        const std::uint64_t before = platform::NowMicroseconds();
        present();
        return platform::NowMicroseconds() - before;
    }

    HWND window_ = nullptr;
    IDirectDraw7* directDraw_ = nullptr;
};

TEST_F(FramePacingSdlTest, AWindowedBlitAfterWaitingForTheVerticalBlankKeepsTheDesktopsRefreshRate) {
    platform::seam::SetDesktop(1280, 1024);  // 60 Hz
    MakeDirectDraw(DDSCL_NORMAL);
    DDSURFACEDESC2 desc = Desc(0, 0, DDSCAPS_PRIMARYSURFACE);
    desc.dwFlags = DDSD_CAPS;
    IDirectDrawSurface7* primary = nullptr;
    ASSERT_EQ(directDraw_->CreateSurface(&desc, &primary, nullptr), DD_OK);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(directDraw_->CreateClipper(0, &clipper, nullptr), DD_OK);
    clipper->SetHWnd(0, window_);
    primary->SetClipper(clipper);
    // The test drops its own reference once the clipper is attached, and the primary's Release
    // below is still expected to reach 0.
    clipper->Release();
    desc = Desc(64, 64, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, platform::PixelFormatX8R8G8B8());
    IDirectDrawSurface7* backBuffer = nullptr;
    ASSERT_EQ(directDraw_->CreateSurface(&desc, &backBuffer, nullptr), DD_OK);
    POINT topLeft{0, 0};
    ClientToScreen(window_, &topLeft);
    // The windowed primary covers the desktop, so the blit target is the client area moved into
    // screen coordinates.
    RECT screen{topLeft.x, topLeft.y, topLeft.x + 64, topLeft.y + 64};
    const auto blit = [&](bool verticalSync) {
        if (verticalSync) EXPECT_EQ(directDraw_->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
        EXPECT_EQ(primary->Blt(&screen, backBuffer, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    };

    // The second vertical-sync frame waits 16666 − 4000 = 12666 µs.
    EXPECT_EQ(Waited([&] { blit(true); }), 0u);  // the first picture waits for no earlier one
    EXPECT_EQ(Waited([&] { blit(true); }), 16666u - kWork);
    // With no WaitForVerticalBlank, the Blt alone does not move the clock.
    EXPECT_EQ(Waited([&] { blit(false); }), 0u);
    EXPECT_EQ(Waited([&] { blit(false); }), 0u);

    EXPECT_EQ(backBuffer->Release(), 0u);
    EXPECT_EQ(primary->Release(), 0u);
}

TEST_F(FramePacingSdlTest, AFullScreenFlipWithoutNoVsyncKeepsTheDisplayModesRefreshRate) {
    platform::GraphicsCaps caps = platform::seam::DefaultGraphicsCaps();
    // Every mode of the first driver is given 75 Hz, so that SetDisplayMode below can ask for 75.
    for (platform::DisplayModeCaps& mode : caps.drivers.front().displayModes) mode.refreshRate = 75;
    platform::seam::SetGraphicsCaps(caps);
    MakeDirectDraw(DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    ASSERT_EQ(directDraw_->SetDisplayMode(640, 480, 32, 75, 0), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    // A complex flipping primary with one back buffer; releasing the front surface alone is
    // expected to bring its count to 0.
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    IDirectDrawSurface7* front = nullptr;
    ASSERT_EQ(directDraw_->CreateSurface(&desc, &front, nullptr), DD_OK);
    const auto flip = [&](DWORD flags) { EXPECT_EQ(front->Flip(nullptr, flags), DD_OK); };

    EXPECT_EQ(Waited([&] { flip(DDFLIP_WAIT); }), 0u);
    // At 75 Hz the period is 13333 µs, so the wait is 13333 − 4000 = 9333 µs.
    EXPECT_EQ(Waited([&] { flip(DDFLIP_WAIT); }), 13333u - kWork);
    // DDFLIP_NOVSYNC makes the Flip return without any wait, so no virtual time passes.
    EXPECT_EQ(Waited([&] { flip(DDFLIP_WAIT | DDFLIP_NOVSYNC); }), 0u);
    EXPECT_EQ(Waited([&] { flip(DDFLIP_WAIT | DDFLIP_NOVSYNC); }), 0u);

    EXPECT_EQ(front->Release(), 0u);
    directDraw_->RestoreDisplayMode();
}

}  // namespace
