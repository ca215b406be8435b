#pragma once
// Inside the platform layer: the tiles of the render target a draw may change, for a
// scene's repaint. Each primitive reaches at most the pixels of its corners' box, as the
// device places them (world, view and projection, then the viewport), and a pixel more on
// every side for the device's rounding and where it puts pixel centres; a primitive with
// a corner at or behind the eye reaches every pixel it may (its projection is unbounded).
// Nothing reaches past the viewport, the render target, or the scissor rectangle while
// the scissor test is on. Scattered primitives of one draw (sparkles, a font's letters)
// reach only their own tiles.

#include <vector>

#include "platform/Direct3D.h"
#include "platform/TileSet.h"

namespace platform::ddraw {

class DrawReach {
public:
    DrawReach();

    // The device's transforms and viewport as they are set.
    void Transform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& matrix);
    void Viewport(const D3DVIEWPORT7& viewport);

    // Adds the tiles the draw may reach to `tiles`, within `bounds` (pixels: the render
    // target's, less what the scissor test keeps out). Positions are the first floats of
    // each vertex, transformed ones (D3DFVF_XYZRHW) already in pixels.
    void Add(TileSet& tiles, const RECT& bounds, D3DPRIMITIVETYPE type, DWORD vertexFormat, const BYTE* vertices,
             DWORD stride, DWORD vertexCount, const WORD* indices, DWORD indexCount);

private:
    struct Point {
        float x, y;
        bool placed;  // false when the projection leaves it unbounded
    };

    Point Place(const BYTE* vertex, bool transformed) const;
    // The box of the primitive's corners, grown, within the bounds.
    static void AddPrimitive(TileSet& tiles, const RECT& bounds, const Point* const* corners, int count);

    D3DMATRIX world_, view_, projection_;
    D3DMATRIX toClip_;  // their product
    bool toClipStale_ = false;
    D3DVIEWPORT7 viewport_{};
    std::vector<Point> placed_;  // the draw's vertices, kept for the next draw's use of the room
};

}  // namespace platform::ddraw
