// Enumeration of the adapters, devices and display modes, and the choice among them.

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/kernel/Config.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/kernel/Window_WinOS.h"
#include "engine/render/d3d7/AdapterInfo_D3D7.h"
#include "engine/render/d3d7/DeviceInfo_D3D7.h"
#include "engine/render/d3d7/ModeInfo_D3D7.h"
#include "engine/render/d3d7/RenderSystem_D3D7.h"

namespace Vantor {

namespace {

// Passed to CheckResult by every enumeration call in this file, so failures while listing
// adapters, modes or devices all report under this one name.
constexpr const char* kEnumerateContext = "RenderSystem_D3D7::EnumerateAdapters";
// The configured mode text that ChooseVideoMode falls back to when the default mode has no match;
// if this text also has no match, the choice fails and is not retried.
constexpr const char* kFallbackMode = "640x480x16";

// Smaller display modes are not offered.
constexpr DWORD kMinimumModeWidth = 640;
// A mode must reach both minimums: 640x400 and 800x600 are kept, while 320x240 and 640x350 are
// dropped before any device sees them.
constexpr DWORD kMinimumModeHeight = 400;

// Copies at most size - 1 characters and terminates.
template <std::size_t size>
void CopyText(char (&target)[size], const char* source) {
    // A null source is copied as empty text. Example with size 8 and source "abcdefghij": length
    // is min(10, 7) = 7, seven characters are copied, and target[7] ends the text.
    if (!source) source = "";
    std::size_t length = std::min(std::strlen(source), size - 1);
    std::memcpy(target, source, length);
    target[length] = '\0';
}

// Compares without regard to case by lowering both sides, so "Desktop" matches "desktop".
bool SameText(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// The DDBD_ flag a device must have to render into a mode of that depth; 0 for depths
// it never renders into.
DWORD RenderDepthFlag(DWORD bits) {
    // Example: a 24-bit mode needs DDBD_24, while 8-bit or 15-bit counts give 0, so AddDevice
    // skips such modes for every device.
    switch (bits) {
        case 32:
            return DDBD_32;
        case 24:
            return DDBD_24;
        case 16:
            return DDBD_16;
        default:
            return 0;
    }
}

}  // namespace

// Succeeds only when the first adapter listed kept at least one device; other adapters are listed
// but do not count here.
bool RenderSystem_D3D7::EnumerateAdapters() {
    MessageManager::Instance()->PrintMessage("...Level device list...");
    // Every driver found calls AddAdapter with this object as context, including secondary and
    // non-display drivers; a failed enumeration is reported, and any adapters already listed stay
    // listed.
    CheckResult(kEnumerateContext,
                DirectDrawEnumerateExA(&RenderSystem_D3D7::AddAdapter, this,
                                       DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES |
                                           DDENUM_NONDISPLAYDEVICES));
    return !adapters_.empty() && !adapters_.front()->devices.empty();
}

// Returns TRUE in every case so enumeration goes on; a driver whose DirectDraw or Direct3D 7
// interface cannot be made is skipped and adds nothing.
BOOL RenderSystem_D3D7::AddAdapter(GUID* driver, LPSTR description, LPSTR /*name*/, LPVOID context,
                                   HMONITOR /*monitor*/) {
    auto* self = static_cast<RenderSystem_D3D7*>(context);
    IDirectDraw7* directDraw = nullptr;
    if (FAILED(DirectDrawCreateEx(driver, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr)))
        return TRUE;
    IDirect3D7* direct3D = nullptr;
    if (FAILED(directDraw->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&direct3D)))) {
        directDraw->Release();
        return TRUE;
    }
    // Both interfaces are needed only while ReadAdapter runs; the adapter keeps copies of what
    // they report, not the interfaces themselves.
    self->ReadAdapter(directDraw, direct3D, driver, description);
    direct3D->Release();
    directDraw->Release();
    return TRUE;
}

void RenderSystem_D3D7::ReadAdapter(IDirectDraw7* directDraw, IDirect3D7* direct3D, GUID* driver,
                                    const char* description) {
    // The adapter is listed before its caps are read, so an adapter whose caps, modes or devices
    // fail still appears, possibly with no devices.
    auto* adapter = new AdapterInfo_D3D7;
    adapters_.push_back(adapter);
    CopyText(adapter->description, description);
    adapter->hardwareCaps.dwSize = sizeof(DDCAPS);
    adapter->emulationCaps.dwSize = sizeof(DDCAPS);
    CheckResult(kEnumerateContext, directDraw->GetCaps(&adapter->hardwareCaps, &adapter->emulationCaps));
    // DirectDraw passes a null GUID for the primary display driver, so only named drivers get
    // guidPointer set.
    if (driver) {
        adapter->guid = *driver;
        adapter->guidPointer = &adapter->guid;
    }
    // Usable only for the primary driver (guidPointer still null) whose hardware caps allow
    // rendering into a window; ChooseDevice passes over every other adapter.
    adapter->usable = (adapter->hardwareCaps.dwCaps2 & DDCAPS2_CANRENDERWINDOWED) && !adapter->guidPointer;
    adapter->desktopMode.dmSize = sizeof(DEVMODEW);
    // Read with no device name, so every adapter records the same current settings of the default
    // display; ChooseVideoMode takes its full-screen size from them.
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &adapter->desktopMode);

    // Modes must be collected and sorted before EnumDevices runs, because AddDevice keeps pointers
    // into displayModes; that vector must not change afterwards.
    CheckResult(kEnumerateContext, directDraw->EnumDisplayModes(0, nullptr, adapter, &RenderSystem_D3D7::AddDisplayMode));
    // Sorted largest first by width, then height, then depth, for example 1024x768x32,
    // 1024x768x16, 800x600x32; stable_sort keeps the driver's order among equal keys.
    std::stable_sort(adapter->displayModes.begin(), adapter->displayModes.end(),
                     [](const DDSURFACEDESC2& a, const DDSURFACEDESC2& b) {
                         if (a.dwWidth != b.dwWidth) return a.dwWidth > b.dwWidth;
                         if (a.dwHeight != b.dwHeight) return a.dwHeight > b.dwHeight;
                         return a.ddpfPixelFormat.dwRGBBitCount > b.ddpfPixelFormat.dwRGBBitCount;
                     });
    CheckResult(kEnumerateContext, direct3D->EnumDevices(&RenderSystem_D3D7::AddDevice, adapter));
}

HRESULT RenderSystem_D3D7::AddDisplayMode(LPDDSURFACEDESC2 mode, LPVOID context) {
    auto* adapter = static_cast<AdapterInfo_D3D7*>(context);
    // A null description is ignored; returning DDENUMRET_OK lets the enumeration continue in every
    // case.
    if (mode && mode->dwWidth >= kMinimumModeWidth && mode->dwHeight >= kMinimumModeHeight)
        adapter->displayModes.push_back(*mode);
    return DDENUMRET_OK;
}

HRESULT RenderSystem_D3D7::AddDevice(LPSTR description, LPSTR name, LPD3DDEVICEDESC7 desc, LPVOID context) {
    auto* adapter = static_cast<AdapterInfo_D3D7*>(context);
    // Only devices that rasterize in hardware are kept; software devices and null descriptions are
    // passed over.
    if (!desc || !(desc->dwDevCaps & D3DDEVCAPS_HWRASTERIZATION)) return D3DENUMRET_OK;

    auto* device = new DeviceInfo_D3D7;
    device->deviceDescription = *desc;
    device->guid = desc->deviceGUID;
    device->guidPointer = &device->guid;
    CopyText(device->name, name);
    CopyText(device->description, description);
    // Example: a device whose render depths are DDBD_16 | DDBD_32 gets the adapter's 16- and
    // 32-bit modes, while a 24-bit mode maps to DDBD_24, which that device lacks, and is skipped.
    for (const DDSURFACEDESC2& mode : adapter->displayModes) {
        DWORD bits = mode.ddpfPixelFormat.dwRGBBitCount;
        DWORD depthFlag = RenderDepthFlag(bits);
        if (!depthFlag || !(desc->dwDeviceRenderBitDepth & depthFlag)) continue;
        auto* info = new ModeInfo_D3D7;
        info->width = mode.dwWidth;
        info->height = mode.dwHeight;
        // A 24-bit depth is recorded as 32, so a configured 32-bit mode can match a 24-bit display
        // mode.
        info->bitsPerPixel = bits == 16 ? 16 : 32;
        // Points into adapter->displayModes, which stays valid because that vector is complete and
        // sorted before devices are enumerated.
        info->description = &mode;
        device->modes.push_back(info);
    }
    // Dropping devices with no mode keeps every listed device with at least one mode, which
    // ChooseVideoMode relies on when it takes modes.front().
    if (device->modes.empty()) {
        delete device;
    } else {
        adapter->devices.push_back(device);
    }
    return D3DENUMRET_OK;
}

bool RenderSystem_D3D7::ChooseDevice() {
    AdapterInfo* halAdapter = nullptr;
    DeviceInfo* halDevice = nullptr;
    AdapterInfo* otherAdapter = nullptr;
    DeviceInfo* otherDevice = nullptr;
    // Later matches overwrite earlier ones, so the last transform-and-lighting HAL device on a
    // usable adapter wins; failing that, the last other device wins.
    for (AdapterInfo* adapter : adapters_) {
        if (!static_cast<AdapterInfo_D3D7*>(adapter)->usable) continue;
        for (DeviceInfo* device : adapter->devices) {
            if (static_cast<DeviceInfo_D3D7*>(device)->guid == IID_IDirect3DTnLHalDevice) {
                halAdapter = adapter;
                halDevice = device;
            } else {
                otherAdapter = adapter;
                otherDevice = device;
            }
        }
    }
    // A transform-and-lighting HAL device is preferred over any other; with no usable adapter or
    // device, nothing is chosen and false is returned.
    if (halDevice) {
        chosenAdapter_ = halAdapter;
        chosenAdapter_->chosenDevice = halDevice;
    } else if (otherDevice) {
        chosenAdapter_ = otherAdapter;
        chosenAdapter_->chosenDevice = otherDevice;
    } else {
        return false;
    }
    return true;
}

bool RenderSystem_D3D7::ChooseVideoMode() {
    // Requires ChooseDevice to have succeeded, since chosenAdapter_ and its chosenDevice are used
    // without checks.
    auto* adapter = static_cast<AdapterInfo_D3D7*>(chosenAdapter_);
    DeviceInfo* device = adapter->chosenDevice;
    Vector2i workOrigin, workSize;
    Window_WinOS::GetWorkArea(workOrigin, workSize);
    const DEVMODEW& desktop = adapter->desktopMode;

    std::uint32_t width = 0, height = 0, bits = 0;
    // The text "desktop" forces full screen at the desktop's size and depth; any other text is
    // parsed as a mode such as "800x600x32".
    if (SameText(configValues_->mode, "desktop")) {
        width = desktop.dmPelsWidth;
        height = desktop.dmPelsHeight;
        bits = desktop.dmBitsPerPel;
        configValues_->fullscreen = true;
    } else {
        ParseDisplayMode(configValues_->mode, &width, &height, &bits);
    }
    // Full screen always runs at the desktop's resolution and depth.
    if (configValues_->fullscreen) {
        width = desktop.dmPelsWidth;
        height = desktop.dmPelsHeight;
        bits = desktop.dmBitsPerPel;
    }

    // The mode must be strictly smaller than the work area in both directions: 1024x768 fits a
    // 1280x984 work area, but 1280x1024 does not fit a 1280x1024 desktop whose work area is
    // smaller.
    bool fitsWorkArea = static_cast<std::int64_t>(width) < workSize.x && static_cast<std::int64_t>(height) < workSize.y;
    ModeInfo* chosen = nullptr;
    // Full screen, an exact request or a fitting window each need the exact width, height and
    // depth among the device's modes.
    if (configValues_->fullscreen || exactVideoMode_ || fitsWorkArea) {
        for (ModeInfo* mode : device->modes) {
            if (mode->width == width && mode->height == height && mode->bitsPerPixel == bits) {
                chosen = mode;
                break;
            }
        }
        // With no exact match, a mode that equals the default is replaced by kFallbackMode and
        // tried again; kFallbackMode with no match ends with false; any other text goes through
        // the config's UseDefaultMode before the retry.
        if (!chosen) {
            Config* config = Config::Instance();
            const std::string mode = configValues_->mode;
            if (!SameText(mode, config->GetDefaultText("v_mode")) && !SameText(mode, kFallbackMode)) {
                // A mode typed into the console, or one of a depth the device lacks.
                config->UseDefaultMode("cannot be had");
            } else if (SameText(mode, kFallbackMode)) {
                return false;
            } else {
                configValues_->mode = kFallbackMode;
            }
            return ChooseVideoMode();
        }
    } else {
        // A window that does not fit the work area: the largest usual 4:3 size that
        // does, else the desktop's own size.
        ModeInfo* desktopCandidate = nullptr;
        ModeInfo* candidate640 = nullptr;
        ModeInfo* candidate800 = nullptr;
        ModeInfo* candidate1024 = nullptr;
        // Only modes of the requested depth count. Example: with a 1280x984 work area at depth 32,
        // 640x480, 800x600 and 1024x768 all fit, and 1024x768 is taken.
        for (ModeInfo* mode : device->modes) {
            if (mode->bitsPerPixel != bits) continue;
            bool desktopSize = mode->width == desktop.dmPelsWidth && mode->height == desktop.dmPelsHeight;
            // The 4:3 test compares whole quarters and thirds: 1024x768 gives 256 and 256 and
            // passes, while 1280x1024 gives 320 and 341 and fails.
            bool fourThree = mode->width % 4 == 0 && mode->height % 3 == 0 && mode->width / 4 == mode->height / 3;
            bool fits = static_cast<std::int64_t>(mode->width) < workSize.x &&
                        static_cast<std::int64_t>(mode->height) < workSize.y;
            // A desktop-sized mode is held apart even when it is 4:3 and fits, and only the first
            // one found is kept.
            if (desktopSize) {
                if (!desktopCandidate) desktopCandidate = mode;
            } else if (fourThree && fits) {
                if (mode->width == 640 && mode->height == 480) candidate640 = mode;
                if (mode->width == 800 && mode->height == 600) candidate800 = mode;
                if (mode->width == 1024 && mode->height == 768) candidate1024 = mode;
            }
        }
        // Preference runs 1024x768, then 800x600, then 640x480, then the desktop size, and last
        // the device's first mode, which is its largest since modes follow the sorted adapter list
        // and are never empty.
        chosen = candidate1024   ? candidate1024
                 : candidate800  ? candidate800
                 : candidate640  ? candidate640
                 : desktopCandidate ? desktopCandidate
                                    : device->modes.front();
    }
    device->chosenMode = chosen;
    // Full screen only when it was asked for and the window is not hosted; chosenMode is set
    // either way.
    device->fullscreen = configValues_->fullscreen && !GetWindow().IsHosted();
    return true;
}

}  // namespace Vantor
