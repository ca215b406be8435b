/*
 * Measures the most texels a draw's triangles lay along one screen pixel. Each indexed vertex is
 * placed on the screen in pixels, with its texture coordinates in texels. Each triangle's
 * derivatives of u and v are then solved from its two edges. Largest keeps the greatest over the
 * draw. The result becomes infinite as soon as one triangle cannot be measured, and stays zero for
 * a draw of fewer than three indices.
 */
#include "platform/TexelScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform::ddraw {

namespace {

constexpr float kUnknown = std::numeric_limits<float>::infinity();

// A vertex on the screen in pixels, with its texture coordinates in texels.
struct Placed {
    float x, y, w, u, v;
};

Placed Place(const TexelScale::Vertices& vertices, WORD index, const TexelScale::Screen& screen, float textureWidth,
             float textureHeight) {
    const BYTE* vertex = vertices.data + std::size_t(index) * vertices.stride;
    float position[3], coordinates[2];
    std::memcpy(position, vertex, sizeof(position));
    std::memcpy(coordinates, vertex + vertices.coordinates, sizeof(coordinates));
    const D3DMATRIX& m = screen.toClip;
    const float clipX = position[0] * m._11 + position[1] * m._21 + position[2] * m._31 + m._41;
    const float clipY = position[0] * m._12 + position[1] * m._22 + position[2] * m._32 + m._42;
    const float w = position[0] * m._14 + position[1] * m._24 + position[2] * m._34 + m._44;
    // Half the normalized coordinate times the viewport size gives pixels from its centre. Only
    // differences between vertices are used later, so that offset and the sign of y never matter.
    const float toPixels = 0.5f / w;  // one division a vertex: a draw's scale is reckoned for every draw
    return {clipX * toPixels * screen.width, clipY * toPixels * screen.height, w, coordinates[0] * textureWidth,
            coordinates[1] * textureHeight};
}

// The steps in texels of one pixel across and one down, both measured as |du| + |dv|.
float TriangleScale(const Placed& a, const Placed& b, const Placed& c) {
    // Texel steps are constant across the triangle only when all three vertices share one positive
    // w exactly, as an affine projection gives.
    if (!(a.w > 0) || a.w != b.w || a.w != c.w) return kUnknown;
    const float x1 = b.x - a.x, y1 = b.y - a.y, x2 = c.x - a.x, y2 = c.y - a.y;
    const float area = x1 * y2 - x2 * y1;
    if (area == 0) return 0;  // covers no pixel
    const float u1 = b.u - a.u, v1 = b.v - a.v, u2 = c.u - a.u, v2 = c.v - a.v;
    const float perArea = 1 / area;
    // This is Cramer's rule on the two edges. For example, edges (64,0) and (0,64) in pixels
    // spanning (128,0) and (0,64) in texels give dudx 2 and dvdy 1, so the scale is 2.
    const float dudx = (u1 * y2 - u2 * y1) * perArea, dvdx = (v1 * y2 - v2 * y1) * perArea;
    const float dudy = (u2 * x1 - u1 * x2) * perArea, dvdy = (v2 * x1 - v1 * x2) * perArea;
    const float scale = std::max(std::fabs(dudx) + std::fabs(dvdx), std::fabs(dudy) + std::fabs(dvdy));
    return std::isnan(scale) ? kUnknown : scale;
}

}  // namespace

float TexelScale::Largest(D3DPRIMITIVETYPE type, const Vertices& vertices, const WORD* indices, DWORD indexCount,
                          const Screen& screen, float textureWidth, float textureHeight) {
    if (type != D3DPT_TRIANGLELIST && type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN) return kUnknown;
    const auto place = [&](DWORD i) { return Place(vertices, indices[i], screen, textureWidth, textureHeight); };
    float largest = 0;
    const DWORD step = type == D3DPT_TRIANGLELIST ? 3 : 1;
    // A list takes indices 0-2, then 3-5. A strip or fan steps by one, so 5 indices give three
    // triangles. A fan pins the first vertex of each to index 0.
    for (DWORD first = 0; first + 2 < indexCount; first += step) {
        const Placed a = place(type == D3DPT_TRIANGLEFAN ? 0 : first);
        largest = std::max(largest, TriangleScale(a, place(first + 1), place(first + 2)));
        if (largest == kUnknown) break;
    }
    return largest;
}

}  // namespace platform::ddraw
