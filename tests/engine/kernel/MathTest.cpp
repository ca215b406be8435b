/*
 * Checks the kernel math types against hand-computed results. The areas covered are vector
 * conversions, products and interpolation, saturating casts, and Matrix4 builders, products,
 * inverse and transpose under the column-vector convention. Quaternion products, rotation matrices
 * and blending, and colour packing are checked as well. Comparisons go through the ExpectNear
 * helpers, and MixedTransform supplies a matrix with no trivial element for the identity, inverse
 * and transpose checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/kernel/MathHelpers.h"
#include "engine/kernel/Matrix4.h"
#include "engine/kernel/Quaternion.h"
#include "engine/kernel/Vector2.h"
#include "engine/kernel/Vector3.h"
#include "engine/kernel/Vector4.h"

namespace {

using namespace Vantor;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

// Compares each component with an absolute tolerance of 1e-5.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Reports the index of each differing element; a tolerance of 0 demands exact equality.
void ExpectNear(const Matrix4& actual, const Matrix4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

// A transform that mixes rotation, scale and translation, so that no element is trivial.
Matrix4 MixedTransform() {
    return Matrix4::Translation({3, -2, 5}) * Matrix4::Rotation({1, 2, 3}, 0.7f) * Matrix4::Scale({2, 0.5f, 1.5f});
}

// A zero vector has no direction and stays zero; (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
TEST(VectorTest, NormalizeLeavesNearZeroVectorsAlone) {
    Vector3 zero;
    zero.Normalize(1.0f);
    ExpectNear(zero, {0, 0, 0});
    Vector3 v(3, 4, 0);
    v.Normalize(1.0f);
    ExpectNear(v, {0.6f, 0.8f, 0});
}

TEST(VectorTest, ToleranceComparisons) {
    // The tolerance lies between 5e-5 and 2e-4: a difference of 0.00005 counts as equal and 0.0002
    // does not, and the vector != follows the same rule per component.
    EXPECT_TRUE(IsNearlyEqual(1.0f, 1.00005f));
    EXPECT_FALSE(IsNearlyEqual(1.0f, 1.0002f));
    EXPECT_FALSE(Vector3(1, 2, 3) != Vector3(1.00005f, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0002f));
    // (1, 2) is not less than (2, 2) although its x is smaller, so the equal y rules it out.
    EXPECT_FALSE(Vector2(1, 2).IsLess({2, 2}));
    EXPECT_TRUE(Vector2(1, 1).IsLess({2, 2}));
}

TEST(VectorTest, ConversionsAndProducts) {
    // Converting down drops z, and converting up sets z to 0.
    Vector2 flat(Vector3(1, 2, 3));
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 2.0f);
    ExpectNear(Vector3(Vector2(4, 5)), {4, 5, 0});
    // 3000000000 lies above the int32 range.
    EXPECT_GT((Vector2(1, 1) * 3000000000u).x, 0.0f);  // large unsigned factors stay positive
    ExpectNear(Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    // 1 + 2 + 3 + 4 * 2 = 14.
    EXPECT_FLOAT_EQ(Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 2)), 14.0f);
    // Colours multiply component by component: y is 0.5 * 0.5 and w is 1 * 0.25.
    Color modulated = Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.25f);
    EXPECT_FLOAT_EQ(modulated.y, 0.25f);
    EXPECT_FLOAT_EQ(modulated.w, 0.25f);
}

TEST(VectorTest, Interpolation) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so (0, 1, 0) gives 0.5. For the Vector4, y is
    // 0.5 * 2 = 1 and w is 0.5 * 4 + 0.25 * 4 = 3.
    EXPECT_FLOAT_EQ(QuadraticBezier(0.0f, 1.0f, 0.0f, 0.5f), 0.5f);
    Vector4 curve = QuadraticBezier(Vector4(0, 0, 0, 0), Vector4(1, 2, 3, 4), Vector4(0, 0, 0, 4), 0.5f);
    EXPECT_FLOAT_EQ(curve.y, 1.0f);
    EXPECT_FLOAT_EQ(curve.w, 3.0f);
    // A quarter of the way gives x = 0 + 0.25 * 4 = 1 and y = 10 + 0.25 * 10 = 12.5, while t = 1
    // gives the end point.
    Vector2 mid = Lerp(Vector2(0, 10), Vector2(4, 20), 0.25f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 12.5f);
    ExpectNear(Lerp(Vector3(1, 1, 1), Vector3(3, 5, 7), 1.0f), {3, 5, 7});
}

// Values truncate toward zero and hold at the target's limits. -12.9 gives -12 as int32 and 0 as
// uint32, and 2147483648 holds at the int32 maximum but fits uint32. The float case rounds
// 2147483647 up to 2147483648 before the cast, and NaN gives 0 for both types.
TEST(SaturatingCastTest, HoldsValuesAtTheLimitsOfTheType) {
    struct Case {
        double value;
        std::int32_t asInt;
        std::uint32_t asUnsigned;
    };
    const Case cases[] = {
        {12.9, 12, 12},
        {-12.9, -12, 0},
        {2147483648.0, 2147483647, 2147483648u},
        {static_cast<double>(static_cast<float>(2147483647)), 2147483647, 2147483648u},
        {-2147483649.0, -2147483647 - 1, 0},
        {4294967296.0, 2147483647, 4294967295u},
        {1e30, 2147483647, 4294967295u},
        {-std::numeric_limits<double>::infinity(), -2147483647 - 1, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.asInt, Vantor::SaturatingCast<std::int32_t>(c.value)) << c.value;
        EXPECT_EQ(c.asUnsigned, Vantor::SaturatingCast<std::uint32_t>(c.value)) << c.value;
    }
    // 1e19 lies above the int64 range and holds at its maximum.
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max(), Vantor::SaturatingCast<std::int64_t>(1e19));
}

// Scale first, then translate: (1,2,3) becomes (2,6,12), then (12,26,42). Translate first, then
// scale: (11,22,33), then (22,66,132).
TEST(MatrixTest, ProductAppliesTheRightFactorFirst) {
    const Matrix4 translate = Matrix4::Translation({10, 20, 30});
    const Matrix4 scale = Matrix4::Scale({2, 3, 4});
    const Vector3 p(1, 2, 3);
    ExpectNear((translate * scale).TransformPoint(p), {12, 26, 42});
    ExpectNear((scale * translate).TransformPoint(p), {22, 66, 132});

    const Matrix4 m = MixedTransform();
    ExpectNear(Matrix4::Identity() * m, m);
    ExpectNear(m * Matrix4::Identity(), m);
    Matrix4 squared = m;
    squared = squared * squared;  // an operand may be the target
    ExpectNear(squared.TransformPoint(p), m.TransformPoint(m.TransformPoint(p)));

    Matrix4 translated = m;
    // Translate multiplies the translation on the right, so it acts before the existing transform.
    translated.Translate({1, 1, 1});
    ExpectNear(translated, m * Matrix4::Translation({1, 1, 1}));
}

TEST(MatrixTest, BuildersFollowTheColumnVectorConvention) {
    ExpectNear(Matrix4::Translation({10, 20, 30}).TransformPoint({1, 2, 3}), {11, 22, 33});
    // A quarter turn about Z carries +X to +Y, and a quarter turn about X carries +Y to +Z.
    ExpectNear(Matrix4::RotationZ(kHalfPi).TransformPoint({1, 0, 0}), {0, 1, 0});
    // An axis of any length; the same turn as RotationZ about +Z.
    ExpectNear(Matrix4::Rotation({0, 0, 2}, 0.3f), Matrix4::RotationZ(0.3f), 1e-6f);
    ExpectNear(Matrix4::Rotation({1, 0, 0}, kHalfPi).TransformPoint({0, 1, 0}), {0, 0, 1});
    ExpectNear(Matrix4::Scaling({2, 3, 4}), Matrix4::Scale({2, 3, 4}));
}

// Each case must invert and give the identity from both sides of the product.
TEST(MatrixTest, InverseUndoesTheTransform) {
    const Matrix4 cases[] = {
        Matrix4::Translation({-4, 7, 0.5f}),
        Matrix4::Rotation({0.3f, -1, 0.2f}, 2.1f),
        Matrix4::Scale({0.25f, 4, 2}),
        MixedTransform(),
    };
    for (const Matrix4& m : cases) {
        Matrix4 inverse = m;
        ASSERT_TRUE(inverse.Invert());
        ExpectNear(m * inverse, Matrix4::Identity());
        ExpectNear(inverse * m, Matrix4::Identity());
    }
}

// Invert reports failure for a zero scale and leaves every element exactly as it was.
TEST(MatrixTest, SingularMatrixIsLeftUnchanged) {
    Matrix4 flat = Matrix4::Scale({1, 0, 1});
    EXPECT_FALSE(flat.Invert());
    ExpectNear(flat, Matrix4::Scale({1, 0, 1}), 0.0f);
}

TEST(MatrixTest, TransposeAndTolerantEquality) {
    Matrix4 m = MixedTransform();
    Matrix4 t = m;
    t.Transpose();
    // Transpose swaps element i * 4 + j with j * 4 + i, here 12 with 3 and 6 with 9; transposing
    // twice restores m exactly.
    EXPECT_EQ(t.m[12], m.m[3]);
    EXPECT_EQ(t.m[6], m.m[9]);
    t.Transpose();
    ExpectNear(t, m, 0.0f);

    Matrix4 close = m;
    // Matrix equality is tolerant: 0.00005 off still compares equal, and 0.00025 off does not.
    close.m[7] += 0.00005f;
    EXPECT_TRUE(close == m);
    close.m[7] += 0.0002f;
    EXPECT_FALSE(close == m);
}

// The product as the Hamilton product o * q written out term by term.
Quaternion Hamilton(const Quaternion& q, const Quaternion& o) {
    return {o.w * q.x + o.x * q.w + o.y * q.z - o.z * q.y, o.w * q.y - o.x * q.z + o.y * q.w + o.z * q.x,
            o.w * q.z + o.x * q.y - o.y * q.x + o.z * q.w, o.w * q.w - o.x * q.x - o.y * q.y - o.z * q.z};
}

// A turn of angle radians about a unit axis, built from the sine and cosine of half the angle.
Quaternion AxisAngle(const Vector3& unitAxis, float angle) {
    float s = std::sin(angle / 2);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(angle / 2)};
}

TEST(QuaternionTest, ProductAppliesTheLeftFactorFirst) {
    const Quaternion q = AxisAngle({0, 0, 1}, kHalfPi);
    const Quaternion o = AxisAngle({1, 0, 0}, kHalfPi);
    // Matrices apply their right factor first, so q * o matching o times q as matrices means q
    // acts first.
    ExpectNear((q * o).ToMatrix(), o.ToMatrix() * q.ToMatrix());
    // +X turns to +Y about Z, then to +Z about X.
    ExpectNear((q * o).ToMatrix().TransformPoint({1, 0, 0}), {0, 0, 1});

    // Arbitrary non-unit quaternions test every term of the product against the written-out form.
    const Quaternion a(0.3f, -1.2f, 0.5f, 2.0f);
    const Quaternion b(-0.7f, 0.4f, 1.5f, -0.6f);
    const Quaternion fast = a * b;
    const Quaternion expected = Hamilton(a, b);
    EXPECT_NEAR(fast.x, expected.x, 1e-5f);
    EXPECT_NEAR(fast.y, expected.y, 1e-5f);
    EXPECT_NEAR(fast.z, expected.z, 1e-5f);
    EXPECT_NEAR(fast.w, expected.w, 1e-5f);
}

TEST(QuaternionTest, RotationMatrix) {
    // Scalar-only quaternions of any size, zero included, give the identity, so ToMatrix does not
    // require unit length.
    ExpectNear(Quaternion(0, 0, 0, 1).ToMatrix(), Matrix4::Identity());
    ExpectNear(Quaternion(0, 0, 0, 2).ToMatrix(), Matrix4::Identity());
    ExpectNear(Quaternion(0, 0, 0, 0).ToMatrix(), Matrix4::Identity());
    ExpectNear(AxisAngle({0, 0, 1}, 0.4f).ToMatrix(), Matrix4::RotationZ(0.4f), 1e-6f);
    // Scaling the quaternion does not scale the rotation.
    Quaternion q = AxisAngle({0.6f, 0, 0.8f}, 1.1f);
    Quaternion scaled(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    ExpectNear(scaled.ToMatrix(), Matrix4::Rotation({0.6f, 0, 0.8f}, 1.1f), 1e-5f);
}

// q and its negation are the same rotation, and blending them gives q at every t, so the blend
// turns the second operand's sign to agree with the first.
TEST(QuaternionTest, BlendCorrectsTheSign) {
    const Quaternion q = AxisAngle({0, 1, 0}, 0.8f);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        Quaternion blended = Quaternion::Blend(q, negated, t);
        EXPECT_NEAR(blended.y, q.y, 1e-6f);
        EXPECT_NEAR(blended.w, q.w, 1e-6f);
    }
    // The identity and (1, 0, 0, 0) have a dot product of 0, and the blend mixes them component by
    // component into (0.5, 0, 0, 0.5).
    Quaternion half = Quaternion::Blend(Quaternion(0, 0, 0, 1), Quaternion(1, 0, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(half.x, 0.5f);
    EXPECT_FLOAT_EQ(half.w, 0.5f);  // not normalised
}

TEST(ColorTest, PackingClampsAndRounds) {
    struct Case {
        Color color;
        uint32_t packed;
    };
    // Packing puts alpha in the top byte, then red, green and blue, clamps to [0, 1] and rounds.
    // 0.5 * 255 = 127.5 gives 0x80 and 0.75 * 255 = 191.25 gives 0xBF, while 0.001 gives 0. 1.2
    // and -0.1 clamp to 0xFF and 0, and NaN packs as 0.
    const Case cases[] = {
        {{1.2f, 0.5f, -0.1f, 1}, 0xFFFF8000u},
        {{0, 0, 0, 0}, 0x00000000u},
        {{1, 1, 1, 1}, 0xFFFFFFFFu},
        {{0.25f, 0.75f, 0.001f, 0.5f}, 0x8040BF00u},
        {{NAN, 0, 0, 1}, 0xFF000000u},
    };
    for (const Case& c : cases) EXPECT_EQ(PackColor(c.color), c.packed) << std::hex << c.packed;

    // 0x80FF4000 unpacks to alpha 0x80, red 0xFF, green 0x40 and blue 0, each over 255; packing an
    // unpacked value gives the same bits back.
    const Color unpacked = UnpackColor(0x80FF4000u);
    EXPECT_NEAR(unpacked.x, 1.0f, 1e-6f);
    EXPECT_NEAR(unpacked.y, 64.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(unpacked.z, 0.0f, 1e-6f);
    EXPECT_NEAR(unpacked.w, 128.0f / 255.0f, 1e-6f);
    for (uint32_t packed : {0x12345678u, 0xFF00FF00u, 0x00000001u}) EXPECT_EQ(PackColor(UnpackColor(packed)), packed);
}

}  // namespace
