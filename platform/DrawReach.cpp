/*
 * Works out which tiles of the render target a draw may change. Transform and Viewport record the
 * device's state as it is set. Add rebuilds the combined matrix when a transform has changed,
 * places every vertex in pixels once, then walks the indices by primitive type. It hands each
 * primitive's corners to AddPrimitive, which adds their grown box, clipped to the bounds, to the
 * tile set.
 */
#include "platform/DrawReach.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/MatrixMath.h"

namespace platform::ddraw {

namespace {

// Below this w a corner counts as at the eye: its projection could land anywhere.
constexpr float kLeastW = 1e-6f;
// Pixels a primitive may reach beyond its corners' box on each side.
constexpr LONG kMargin = 1;

}  // namespace

DrawReach::DrawReach()
    : world_(MatrixMath::Identity()),
      view_(MatrixMath::Identity()),
      projection_(MatrixMath::Identity()),
      toClip_(MatrixMath::Identity()) {}

void DrawReach::Transform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX& matrix) {
    if (state == D3DTRANSFORMSTATE_WORLD)
        world_ = matrix;
    else if (state == D3DTRANSFORMSTATE_VIEW)
        view_ = matrix;
    else if (state == D3DTRANSFORMSTATE_PROJECTION)
        projection_ = matrix;
    else
        return;
    // The product is rebuilt in the next Add, so several transform changes between two draws cost
    // one multiplication.
    toClipStale_ = true;
}

void DrawReach::Viewport(const D3DVIEWPORT7& viewport) { viewport_ = viewport; }

DrawReach::Point DrawReach::Place(const BYTE* vertex, bool transformed) const {
    float p[3];
    // Copied out rather than read through a float pointer, since a vertex inside the byte buffer
    // need not be aligned for floats.
    std::memcpy(p, vertex, sizeof(p));
    if (transformed) return {p[0], p[1], std::isfinite(p[0]) && std::isfinite(p[1])};
    const D3DMATRIX& m = toClip_;
    // Row-vector convention: (x, y, z, 1) times the matrix, so the fourth row translates and the
    // fourth column gives w.
    const float x = p[0] * m._11 + p[1] * m._21 + p[2] * m._31 + m._41;
    const float y = p[0] * m._12 + p[1] * m._22 + p[2] * m._32 + m._42;
    const float w = p[0] * m._14 + p[1] * m._24 + p[2] * m._34 + m._44;
    // Written as a negated test so that a NaN w fails it as well.
    if (!(w > kLeastW)) return {0, 0, false};
    // Clip space to viewport pixels, with y turned so +1 is the top. For a 640-wide viewport at
    // dwX 0, x/w = 0 lands on 320 and x/w = -1 on 0.
    const Point point{float(viewport_.dwX) + (x / w + 1) * float(viewport_.dwWidth) / 2,
                      float(viewport_.dwY) + (1 - y / w) * float(viewport_.dwHeight) / 2, true};
    return {point.x, point.y, std::isfinite(point.x) && std::isfinite(point.y)};
}

void DrawReach::AddPrimitive(TileSet& tiles, const RECT& bounds, const Point* const* corners, int count) {
    float left = corners[0]->x, right = left, top = corners[0]->y, bottom = top;
    for (int i = 0; i < count; ++i) {
        // One corner that can't be placed makes the box unbounded, so the primitive takes the
        // whole bounds.
        if (!corners[i]->placed) {
            tiles.Add(bounds);
            return;
        }
        left = std::min(left, corners[i]->x);
        right = std::max(right, corners[i]->x);
        top = std::min(top, corners[i]->y);
        bottom = std::max(bottom, corners[i]->y);
    }
    // Far outside the target a box only needs to say so: clamped before it becomes whole pixels.
    const auto pixel = [](float at) { return LONG(std::clamp(at, -1e6f, 1e6f)); };
    // Floor and ceil take the box out to whole pixels, and then the margin goes on; right and
    // bottom get one more because a RECT excludes them. Corners from 10.2 to 20.7 in x give left 9
    // and right 23, which are pixels 9 to 22.
    const RECT box{pixel(std::floor(left)) - kMargin, pixel(std::floor(top)) - kMargin,
                   pixel(std::ceil(right)) + kMargin + 1, pixel(std::ceil(bottom)) + kMargin + 1};
    // A box wholly outside the bounds comes out with left at or past right.
    tiles.Add(RECT{std::max(box.left, bounds.left), std::max(box.top, bounds.top), std::min(box.right, bounds.right),
                   std::min(box.bottom, bounds.bottom)});
}

void DrawReach::Add(TileSet& tiles, const RECT& bounds, D3DPRIMITIVETYPE type, DWORD vertexFormat,
                    const BYTE* vertices, DWORD stride, DWORD vertexCount, const WORD* indices, DWORD indexCount) {
    if (toClipStale_) {
        toClip_ = MatrixMath::Product(MatrixMath::Product(world_, view_), projection_);
        toClipStale_ = false;
    }
    const bool transformed = (vertexFormat & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    placed_.resize(vertexCount);
    // Each vertex is placed once, though several primitives may name it; every index must be below
    // vertexCount, as corner reads placed_ at that index.
    for (DWORD v = 0; v < vertexCount; ++v) placed_[v] = Place(vertices + std::size_t{v} * stride, transformed);
    const auto corner = [&](DWORD slot) { return &placed_[indices[slot]]; };
    const Point* corners[3];
    switch (type) {
        case D3DPT_TRIANGLELIST:
            for (DWORD first = 0; first + 2 < indexCount; first += 3) {
                corners[0] = corner(first), corners[1] = corner(first + 1), corners[2] = corner(first + 2);
                AddPrimitive(tiles, bounds, corners, 3);
            }
            break;
        case D3DPT_TRIANGLESTRIP:
            // Every three consecutive indices make a triangle; a strip's alternating winding makes
            // no difference to a box.
            for (DWORD first = 0; first + 2 < indexCount; ++first) {
                corners[0] = corner(first), corners[1] = corner(first + 1), corners[2] = corner(first + 2);
                AddPrimitive(tiles, bounds, corners, 3);
            }
            break;
        case D3DPT_TRIANGLEFAN:
            for (DWORD next = 1; next + 1 < indexCount; ++next) {
                corners[0] = corner(0), corners[1] = corner(next), corners[2] = corner(next + 1);
                AddPrimitive(tiles, bounds, corners, 3);
            }
            break;
        default:  // points and lines: each segment between two indexed vertices, or a point alone
            for (DWORD slot = 0; slot < indexCount; ++slot) {
                // Pairing each index with the next covers a line list's pairs, a strip's segments
                // and each point; the last index is paired with itself.
                corners[0] = corner(slot), corners[1] = corner(slot + 1 < indexCount ? slot + 1 : slot);
                AddPrimitive(tiles, bounds, corners, 2);
            }
            break;
    }
}

}  // namespace platform::ddraw
