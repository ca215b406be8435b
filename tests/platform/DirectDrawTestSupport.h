/*
 * Gives the DirectDraw and Direct3D tests a fixture base whose SetUp and TearDown both reset the
 * graphics caps, the desktop, the injected failures and the recorded device calls, so no test
 * starts with state another left behind. Its static helpers make one call each, record a gtest
 * failure through EXPECT_EQ if the result is not OK, and still return whatever pointer came back,
 * so a failed call gives nullptr and the test goes on. WindowedDeviceTest builds the whole chain
 * in SetUp and takes it down in reverse in TearDown, checking that nothing else still holds the
 * device or the DirectDraw object.
 */
#pragma once
// Shared set-up of the DirectDraw and Direct3D tests: a clean layer state around each
// test and short ways to make the objects under test (surface descriptions are used by
// the sdl backend's tests too).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Direct3D.h"
#include "platform/DirectDrawCaps.h"
#include "platform/DirectDrawFormats.h"
#include "platform/DirectDrawSeams.h"
#include "platform/FailureInjection.h"

namespace ddtest {

// The address of one function-local static HWND__, so each call returns the same non-null handle
// without any window being made.
inline HWND TestWindow() {
    static HWND__ window{};
    return &window;
}

// The description of a surface of this size and these capabilities.
inline DDSURFACEDESC2 Desc(DWORD width, DWORD height, DWORD caps) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // The pixel-format flag is left out, so the surface takes a format of the layer's choosing
    // unless the overload below adds one.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = caps;
    return desc;
}

// The same with a pixel format of its own.
inline DDSURFACEDESC2 Desc(DWORD width, DWORD height, DWORD caps, const DDPIXELFORMAT& format) {
    DDSURFACEDESC2 desc = Desc(width, height, caps);
    // Without this flag the format copied in the next line would not be read.
    desc.dwFlags |= DDSD_PIXELFORMAT;
    desc.ddpfPixelFormat = format;
    return desc;
}

class DirectDrawTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLayer(); }
    void TearDown() override { ResetLayer(); }

    // Called from both SetUp and TearDown, so a test that stops halfway through still leaves a
    // reset layer.
    static void ResetLayer() {
        platform::seam::ResetGraphicsCaps();
        platform::seam::ResetDesktop();
        platform::seam::ClearInjectedFailures();
        platform::seam::ClearDeviceCalls();
    }

    static IDirectDraw7* CreateDirectDraw(GUID* driver = nullptr) {
        void* object = nullptr;
        EXPECT_EQ(DirectDrawCreateEx(driver, &object, IID_IDirectDraw7, nullptr), DD_OK);
        return static_cast<IDirectDraw7*>(object);
    }

    static IDirect3D7* QueryDirect3D(IDirectDraw7* directDraw) {
        void* object = nullptr;
        EXPECT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &object), DD_OK);
        return static_cast<IDirect3D7*>(object);
    }

    // With 0 back buffers this describes a bare primary surface; with 2 it also sets
    // DDSD_BACKBUFFERCOUNT, a count of 2 and the flip, complex and 3D-device caps a flipping chain
    // needs.
    static DDSURFACEDESC2 PrimaryDesc(DWORD backBuffers) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        if (backBuffers) {
            desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
            desc.dwBackBufferCount = backBuffers;
            desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
        }
        return desc;
    }

    static IDirectDrawSurface7* CreateSurface(IDirectDraw7* directDraw, DDSURFACEDESC2 desc) {
        IDirectDrawSurface7* surface = nullptr;
        EXPECT_EQ(directDraw->CreateSurface(&desc, &surface, nullptr), DD_OK);
        return surface;
    }

    static IDirectDrawSurface7* Attached(IDirectDrawSurface7* surface, DWORD caps) {
        // Only the first caps word is matched; the extended caps words stay 0.
        DDSCAPS2 wanted{caps, 0, 0, 0};
        IDirectDrawSurface7* attached = nullptr;
        EXPECT_EQ(surface->GetAttachedSurface(&wanted, &attached), DD_OK);
        return attached;
    }

    static DDSURFACEDESC2 DescOf(IDirectDrawSurface7* surface) {
        DDSURFACEDESC2 desc{};
        EXPECT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
        return desc;
    }

    // The count left after one AddRef and one Release: what others hold.
    static ULONG References(IDirectDraw7* object) {
        // If the caller holds the only reference, AddRef takes the count to 2 and Release returns
        // 1.
        object->AddRef();
        return object->Release();
    }

    static std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const platform::seam::DeviceCall& call : platform::seam::DeviceCalls()) names.push_back(call.name);
        return names;
    }
};

// A windowed device drawing into a back buffer of that size with a depth-and-stencil
// buffer; the device's record starts empty.
template <DWORD Width, DWORD Height>
class WindowedDeviceTest : public DirectDrawTest {
protected:
    static constexpr DWORD kWidth = Width;
    static constexpr DWORD kHeight = Height;

    void SetUp() override {
        DirectDrawTest::SetUp();
        directDraw_ = CreateDirectDraw();
        // An ASSERT here ends SetUp early; TearDown still runs, which is why it skips members
        // still null.
        ASSERT_EQ(directDraw_->SetCooperativeLevel(TestWindow(), DDSCL_NORMAL), DD_OK);
        back_ = CreateSurface(directDraw_, Desc(kWidth, kHeight, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE));
        depth_ =
            CreateSurface(directDraw_, Desc(kWidth, kHeight, DDSCAPS_ZBUFFER, platform::ZBufferPixelFormat(32, 8)));
        // The depth buffer is attached before the device is created on back_.
        ASSERT_EQ(back_->AddAttachedSurface(depth_), DD_OK);
        direct3D_ = QueryDirect3D(directDraw_);
        ASSERT_EQ(direct3D_->CreateDevice(IID_IDirect3DTnLHalDevice, back_, &device_), D3D_OK);
        // Drops the calls SetUp made, so each test's record holds only its own calls.
        platform::seam::ClearDeviceCalls();
    }

    void TearDown() override {
        if (device_) {
            // The device is released first and must be the last holder of itself.
            EXPECT_EQ(device_->Release(), 0u);
        }
        // The surfaces are released only after the device, which was created on back_.
        for (IDirectDrawSurface7* surface : {back_, depth_})
            if (surface) surface->Release();
        if (direct3D_) direct3D_->Release();
        if (directDraw_) {
            EXPECT_EQ(directDraw_->Release(), 0u);
        }
        DirectDrawTest::TearDown();
    }

    IDirectDraw7* directDraw_ = nullptr;
    IDirectDrawSurface7* back_ = nullptr;
    IDirectDrawSurface7* depth_ = nullptr;
    IDirect3D7* direct3D_ = nullptr;
    IDirect3DDevice7* device_ = nullptr;
};

}  // namespace ddtest
