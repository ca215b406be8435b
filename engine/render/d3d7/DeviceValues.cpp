/*
 * Converts engine colours and vectors into Direct3D 7 structures, mapping x, y, z, w to red,
 * green, blue, alpha.
 */
#include "engine/render/d3d7/DeviceValues.h"

#include <algorithm>

namespace Vantor {

D3DCOLOR PackDeviceColour(const Color& colour) {
    // For example, 0.5 gives 127.5, which becomes 127, and 1.2 is clamped to 255.
    auto channel = [](float c) { return static_cast<D3DCOLOR>(std::clamp(c, 0.0f, 1.0f) * 255.0f); };
    return channel(colour.w) << 24 | channel(colour.x) << 16 | channel(colour.y) << 8 | channel(colour.z);
}

D3DCOLORVALUE DeviceColourValue(const Color& colour) {
    D3DCOLORVALUE value;
    value.r = colour.x;
    value.g = colour.y;
    value.b = colour.z;
    value.a = colour.w;
    return value;
}

D3DVECTOR DeviceVector(const Vector3& vector) {
    D3DVECTOR value;
    value.x = vector.x;
    value.y = vector.y;
    value.z = vector.z;
    return value;
}

}  // namespace Vantor
