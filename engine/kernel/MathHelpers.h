#pragma once
// Free math helpers: tolerant float comparison, interpolation of floats and
// vectors (any type with + and a product with a float), and the conversion of a
// float to an integer that cannot overflow.

#include <cmath>
#include <limits>
#include <type_traits>

namespace Vantor {

// Below this difference two float values count as unchanged, throughout the system.
constexpr float kFloatTolerance = 0.0001f;

inline bool IsNearlyEqual(float a, float b) { return std::fabs(a - b) < kFloatTolerance; }

// a at t = 0, b at t = 1.
template <class Value>
Value Lerp(const Value& a, const Value& b, float t) {
    return a * (1.0f - t) + b * t;
}

// Quadratic Bezier curve from p through control point q to r.
template <class Value>
Value QuadraticBezier(const Value& p, const Value& q, const Value& r, float t) {
    float s = 1.0f - t;
    return p * (s * s) + q * (2.0f * t * s) + r * (t * t);
}

// The value's whole part (rounded towards zero) as the integer type, held at the
// type's limits, and 0 for NaN: a plain cast of a value the type cannot hold is
// undefined behaviour.
template <class Integer>
Integer SaturatingCast(double value) {
    static_assert(std::is_integral_v<Integer>);
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

}  // namespace Vantor
