// The display adapters, devices and modes the render system lists, and the device and
// display mode it chooses from "v_mode" and "v_fullscreen".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/FatalError.h"
#include "engine/render/d3d7/AdapterInfo_D3D7.h"
#include "engine/render/d3d7/DeviceInfo_D3D7.h"
#include "engine/render/d3d7/ModeInfo_D3D7.h"
#include "platform/Desktop.h"
#include "platform/DirectDrawFormats.h"
#include "tests/engine/render/d3d7/D3D7TestSupport.h"

namespace {

using d3d7test::DefaultCaps;
using d3d7test::TheDevice;

// Sets the desktop and its work area before Make, and reads back what the render system listed.
class DisplayModeChoiceTest : public d3d7test::RenderSystemTest {
protected:
    void SetDesktop(int width, int height, int workWidth, int workHeight) {
        // The desktop is always 32 bits here. A test that wants another depth calls the seam
        // itself, as the sixteen-bit test does.
        platform::seam::SetDesktop(width, height, 32);
        // The work area starts at the origin. A work area shorter than the desktop (738 under 768)
        // is what makes a window of the desktop's size not fit.
        platform::seam::SetWorkArea(RECT{0, 0, workWidth, workHeight});
    }

    // The chosen device's modes as "WIDTHxHEIGHTxBITS", in list order.
    std::vector<std::string> ListedModes() const {
        std::vector<std::string> modes;
        for (const Vantor::ModeInfo* mode : renderSystem_->GetChosenDevice()->modes)
            modes.push_back(std::to_string(mode->width) + "x" + std::to_string(mode->height) + "x" +
                            std::to_string(mode->bitsPerPixel));
        return modes;
    }
};

// Turns a braced list of modes into the vector that the caps hold.
std::vector<platform::DisplayModeCaps> Modes(std::initializer_list<platform::DisplayModeCaps> modes) { return modes; }

// One row of the table: the desktop and work area, the configured v_mode and v_fullscreen, whether
// the exact mode was asked for, and the expected mode and full-screen flag.
struct ModeCase {
    const char* name;
    int desktopWidth, desktopHeight, workWidth, workHeight;
    const char* mode;
    bool fullscreen;
    bool exact;
    const char* chosen;
    bool deviceFullscreen;
};

TEST_F(DisplayModeChoiceTest, ChoosesTheModeForTheConfigurationAndTheDesktop) {
    // Traced: a 1024x768 window does not fit a 1024x738 work area, so the smaller 800x600 of the
    // same depth is taken, giving 800x600x32 or 800x600x16. With exact set, the configured size
    // stays. "DeskTOP" and full screen both give the desktop's own 1280x1024x32 and a full-screen
    // device.
    const ModeCase cases[] = {
        {"desktop in any letter case", 1280, 1024, 1280, 994, "DeskTOP", false, false, "1280x1024x32", true},
        {"full screen takes the desktop's mode", 1280, 1024, 1280, 994, "800x600x16", true, false, "1280x1024x32",
         true},
        {"a window that fits", 1280, 1024, 1280, 994, "1024x768x32", false, false, "1024x768x32", false},
        {"a window larger than the work area", 1024, 768, 1024, 738, "1024x768x32", false, false, "800x600x32",
         false},
        {"the 4:3 choice keeps the depth", 1024, 768, 1024, 738, "1024x768x16", false, false, "800x600x16", false},
        {"exact even when it does not fit", 1024, 768, 1024, 738, "1024x768x32", false, true, "1024x768x32", false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetDesktop(c.desktopWidth, c.desktopHeight, c.workWidth, c.workHeight);
        Values().mode = c.mode;
        Values().fullscreen = c.fullscreen;
        Make(false, c.exact);
        EXPECT_EQ(ChosenMode(), c.chosen);
        EXPECT_EQ(renderSystem_->GetChosenDevice()->fullscreen, c.deviceFullscreen);
        // v_fullscreen is rewritten to match the device, while v_mode keeps the text that was
        // configured.
        EXPECT_EQ(Values().fullscreen, c.deviceFullscreen);
        EXPECT_EQ(Values().mode, c.mode);
        // Each row makes a new render system, but the window made on the first row is reused.
        renderSystem_.reset();
    }
}

TEST_F(DisplayModeChoiceTest, ATooLargeWindowFallsBackToTheDesktopSizeThenToTheLargestMode) {
    SetDesktop(1024, 768, 1024, 738);
    platform::GraphicsCaps caps = DefaultCaps();
    // Only 1024x768 and 1280x1024 exist. The configured 1024x768 is too tall for the work area and
    // no smaller mode exists, so the desktop's own size is taken.
    caps.drivers[0].displayModes = Modes({{1024, 768, 32, 60}, {1280, 1024, 32, 60}});
    platform::seam::SetGraphicsCaps(caps);
    Values().mode = "1024x768x32";
    Make();
    EXPECT_EQ(ChosenMode(), "1024x768x32");  // the desktop's own size

    // Now neither the configured size nor the desktop's size is listed, so the largest listed
    // mode, 1600x1200, is taken.
    caps.drivers[0].displayModes = Modes({{1280, 1024, 32, 60}, {1600, 1200, 32, 60}});
    platform::seam::SetGraphicsCaps(caps);
    Make();
    EXPECT_EQ(ChosenMode(), "1600x1200x32");
}

TEST_F(DisplayModeChoiceTest, AnUnknownModeFallsBackToTheDefaultThenTo640x480x16) {
    // As typed into the console while the game runs: the next device choice gives it up.
    Values().mode = "1234x567x32";
    // 1234x567x32 is not listed, so the configured default 800x600x32 is used and written back
    // into v_mode, with one warning.
    Make();
    EXPECT_EQ(ChosenMode(), "800x600x32");
    EXPECT_EQ(Values().mode, "800x600x32");
    EXPECT_EQ(enginetest::TakeWarnings(*log_),
              std::vector<std::string>{"Display mode \"1234x567x32\" cannot be had, the default mode \"800x600x32\" is used"});

    renderSystem_.reset();
    // The default caps do not list this new default, so the last fallback, 640x480x16, is used.
    MakeConfig("1152x864x32");
    Values().mode = "1234x567x32";
    Make();
    EXPECT_EQ(ChosenMode(), "640x480x16");
    EXPECT_EQ(Values().mode, "640x480x16");
}

TEST_F(DisplayModeChoiceTest, WithoutEven640x480x16TheConstructionFails) {
    platform::GraphicsCaps caps = DefaultCaps();
    // Neither the default 1152x864x32 nor 640x480x16 is among these modes, so no mode remains.
    caps.drivers[0].displayModes = Modes({{800, 600, 32, 60}, {1280, 1024, 32, 60}});
    platform::seam::SetGraphicsCaps(caps);
    MakeConfig("1152x864x32");
    Values().mode = "1234x567x32";
    // The window is made here, so the expected throw can come only from constructing the render
    // system.
    Window();
    EXPECT_THROW(Make(), Vantor::FatalError);
    EXPECT_EQ(Fatals(), std::vector<std::string>{"RenderSystem_D3D7: Failed to find compatible video mode"});
}

TEST_F(DisplayModeChoiceTest, ASixteenBitDeviceListsOnlySixteenBitModes) {
    // A window is drawn at the desktop's depth.
    platform::seam::SetDesktop(1280, 1024, 16);
    platform::GraphicsCaps caps = DefaultCaps();
    // The device renders only at 16 bits, the same depth as the desktop.
    TheDevice(caps).renderBitDepths = DDBD_16;
    platform::seam::SetGraphicsCaps(caps);
    Values().mode = "1024x768x32";
    Make();
    // Only 16-bit modes are listed, largest first.
    EXPECT_EQ(ListedModes(), (std::vector<std::string>{"1280x1024x16", "1024x768x16", "800x600x16", "640x480x16"}));
    EXPECT_EQ(ChosenMode(), "640x480x16");  // neither 1024x768x32 nor the default 800x600x32 exists
}

TEST_F(DisplayModeChoiceTest, ModesAreSortedLargestFirstAndTwentyFourBitsCountAsThirtyTwo) {
    platform::GraphicsCaps caps = DefaultCaps();
    caps.drivers[0].displayModes = Modes({{640, 480, 16, 60},
                                          {320, 240, 32, 60},
                                          {640, 350, 32, 60},
                                          {800, 600, 24, 60},
                                          {800, 600, 16, 60},
                                          {800, 600, 8, 60},
                                          {1280, 1024, 32, 60}});
    // 24-bit rendering is allowed as well as 16 and 32.
    TheDevice(caps).renderBitDepths = DDBD_16 | DDBD_24 | DDBD_32;
    platform::seam::SetGraphicsCaps(caps);
    Values().mode = "800x600x32";
    Make();
    // 800x600x24 is listed as 800x600x32 and comes before the 16-bit mode of the same size. The
    // 8-bit mode, 320x240 and 640x350 are left out.
    EXPECT_EQ(ListedModes(), (std::vector<std::string>{"1280x1024x32", "800x600x32", "800x600x16", "640x480x16"}));
    EXPECT_EQ(ChosenMode(), "800x600x32");
    // The chosen mode's surface description still holds the driver's 24 bits.
    EXPECT_EQ(renderSystem_->GetChosenModeD3D7()->description->ddpfPixelFormat.dwRGBBitCount, 24u);
}

// Copies the base device under another GUID and name. By default it is marked as a hardware
// rasteriser; a devCaps of 0 makes it a software device.
platform::Direct3DDeviceCaps NamedDevice(const platform::Direct3DDeviceCaps& base, const GUID& guid, const char* name,
                                         DWORD devCaps = D3DDEVCAPS_HWRASTERIZATION) {
    platform::Direct3DDeviceCaps device = base;
    device.guid = guid;
    device.name = name;
    device.devCaps = devCaps;
    return device;
}

TEST_F(DisplayModeChoiceTest, PrefersTheTransformAndLightingDeviceElseTheLastHardwareOne) {
    platform::GraphicsCaps caps = DefaultCaps();
    const platform::Direct3DDeviceCaps base = TheDevice(caps);
    caps.drivers[0].devices = {NamedDevice(base, IID_IDirect3DRGBDevice, "software", 0),
                               NamedDevice(base, IID_IDirect3DTnLHalDevice, "tnl"),
                               NamedDevice(base, IID_IDirect3DHALDevice, "hal")};
    platform::seam::SetGraphicsCaps(caps);
    Make();
    // The transform-and-lighting device wins over the plain hardware device listed after it.
    EXPECT_STREQ(renderSystem_->GetChosenDeviceD3D7()->name, "tnl");
    EXPECT_EQ(renderSystem_->GetChosenAdapter()->devices.size(), 2u);  // the software one is not listed

    GUID other = IID_IDirect3DHALDevice;
    // Flipping one bit of Data1 gives a GUID that differs from the HAL device's.
    other.Data1 ^= 1;
    caps.drivers[0].devices = {NamedDevice(base, IID_IDirect3DHALDevice, "hal"),
                               NamedDevice(base, other, "second hardware")};
    platform::seam::SetGraphicsCaps(caps);
    Make();
    // With no transform-and-lighting device, the last hardware device listed is chosen.
    EXPECT_STREQ(renderSystem_->GetChosenDeviceD3D7()->name, "second hardware");
}

TEST_F(DisplayModeChoiceTest, OnlyThePrimaryDriverThatRendersInAWindowIsUsable) {
    platform::GraphicsCaps caps = DefaultCaps();
    // The secondary driver is copied before canRenderWindowed is cleared below, so it can still
    // render in a window in the second half of the test.
    platform::DisplayDriverCaps secondary = caps.drivers[0];
    secondary.primary = false;
    secondary.guid = GUID{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    secondary.description = "Secondary";
    TheDevice(caps) = NamedDevice(TheDevice(caps), IID_IDirect3DHALDevice, "primary hal");
    caps.drivers.push_back(secondary);
    platform::seam::SetGraphicsCaps(caps);
    Make();
    // Both drivers are listed as adapters, but the primary one is chosen.
    ASSERT_EQ(renderSystem_->GetAdapters().size(), 2u);
    EXPECT_EQ(renderSystem_->GetChosenAdapter(), renderSystem_->GetAdapters()[0]);
    EXPECT_STREQ(renderSystem_->GetChosenDeviceD3D7()->name, "primary hal");

    renderSystem_.reset();
    // The secondary driver can still render windowed, yet construction fails: only the primary
    // driver is usable.
    caps.drivers[0].canRenderWindowed = false;
    platform::seam::SetGraphicsCaps(caps);
    EXPECT_THROW(Make(), Vantor::FatalError);
    EXPECT_EQ(Fatals(), std::vector<std::string>{"RenderSystem_D3D7: Failed to find any compatible Direct3D devices"});
}

}  // namespace
