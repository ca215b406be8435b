/*
 * Carries out the DirectDraw test seams on the headless backend: it forwards the device call
 * record, marks surfaces lost by casting to HeadlessSurface, walks the live-surface list to lose
 * surfaces or total their bytes, and keeps the repaint switch in a function-local static.
 */
#include "platform/DirectDrawSeams.h"

#include "platform/DirectDrawHeadless.h"
#include "platform/RecordedCall.h"

namespace platform::seam {

namespace {

bool& RepaintingChangedOnly() {
    static bool repainting = true;
    return repainting;
}

}  // namespace

const DeviceCallRecord& DeviceCalls() { return ddraw::TheDeviceCallRecord(); }

void ClearDeviceCalls() { ddraw::TheDeviceCallRecord().Clear(); }

void MarkSurfaceLost(IDirectDrawSurface7* surface) {
    // The cast assumes a surface made by this backend; a null surface is ignored.
    if (surface) static_cast<platform::ddraw::HeadlessSurface*>(surface)->MarkLost();
}

void MarkAllSurfacesLost() {
    // MarkLost sets the flag on the root, so a chain whose video-memory surface is listed loses
    // every surface in it.
    for (platform::ddraw::HeadlessSurface* surface : platform::ddraw::HeadlessSurface::Live())
        if (surface->InVideoMemory()) surface->MarkLost();
}

std::size_t SurfaceMemoryHeld() {
    std::size_t bytes = 0;
    for (const platform::ddraw::HeadlessSurface* surface : platform::ddraw::HeadlessSurface::Live())
        bytes += surface->MemoryHeld();
    return bytes;
}

void RepaintChangedOnly(bool repaint) { RepaintingChangedOnly() = repaint; }

bool IsRepaintingChangedOnly() { return RepaintingChangedOnly(); }

}  // namespace platform::seam
