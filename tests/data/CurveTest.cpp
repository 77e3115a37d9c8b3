/*
 * Checks how curves and gradients turn a time into a value or a colour. The table tests list
 * inputs with expected results, call Evaluate once per row and add the row's label to any failure
 * message, so a new case is just a new row. Curve keys are written as time, value, in tangent, out
 * tangent. The tests use no fixture and share no state.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

// Takes the curve by value, so the const unit curve in the table stays unwrapped and each row
// changes its own copy.
AnimationCurve Looping(AnimationCurve curve, WrapMode pre, WrapMode post) {
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesTheTable) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    const AnimationCurve unit = AnimationCurve::Linear(0, 0, 1, 1);
    // Between keys the value follows a cubic Hermite. Halfway along a segment each tangent weighs
    // 0.125 times the key spacing, the in tangent negatively: out 1 and in -1 over spacing 1 give
    // 0.125 + 0.125 = 0.25, and out 1 alone over spacing 2 gives 0.125 * 2 = 0.25. Ease in-out is
    // flat at both ends, so time 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const CurveCase cases[] = {
        {"linear middle", line, 0.5f, 1.0f},
        {"linear quarter", line, 0.25f, 0.5f},
        {"clamped before the first key", line, -3.0f, 0.0f},
        {"clamped after the last key", line, 7.0f, 2.0f},
        {"ease in-out middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out over a shifted range", AnimationCurve::EaseInOut(2, 10, 4, 20), 3.0f, 15.0f},
        {"constant", AnimationCurve::Constant(0, 5, 3.5f), 2.0f, 3.5f},
        {"hermite out and in tangents", AnimationCurve{{0, 0, 0, 1}, {1, 0, -1, 0}}, 0.5f, 0.25f},
        {"tangents scale with the key spacing", AnimationCurve{{0, 0, 0, 1}, {2, 0, 0, 0}}, 1.0f, 0.25f},
        {"exact hit on a middle key", AnimationCurve{{0, 0}, {1, 10}, {2, 0}}, 1.0f, 10.0f},
        {"second segment", AnimationCurve{{0, 0}, {1, 10}, {2, 0}}, 1.5f, 5.0f},
        {"infinite tangent steps", AnimationCurve{{0, 1, 0, inf}, {1, 3, 0, 0}}, 0.99f, 1.0f},
        {"loop after the end", Looping(unit, WrapMode::Loop, WrapMode::Loop), 1.25f, 0.25f},
        {"loop before the start", Looping(unit, WrapMode::Loop, WrapMode::Loop), -0.25f, 0.75f},
        {"loop many periods on", Looping(unit, WrapMode::Loop, WrapMode::Loop), 10.5f, 0.5f},
        {"ping-pong comes back", Looping(unit, WrapMode::PingPong, WrapMode::PingPong), 1.25f, 0.75f},
        {"ping-pong second pass forward", Looping(unit, WrapMode::PingPong, WrapMode::PingPong), 2.25f, 0.25f},
        {"ping-pong before the start", Looping(unit, WrapMode::PingPong, WrapMode::PingPong), -0.25f, 0.25f},
        {"pre and post wrap are separate", Looping(unit, WrapMode::Loop, WrapMode::ClampForever), 3.0f, 1.0f},
        {"empty curve", AnimationCurve(), 0.3f, 0.0f},
        {"one key", AnimationCurve{{4, 7}}, -100.0f, 7.0f},
        {"not a number gives the first key", line, std::nanf(""), 0.0f},
    };
    for (const CurveCase& c : cases) {
        // NaN lies within no tolerance, so a row whose result came out as NaN fails here too.
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve curve{{1, 10}, {0, 0}};
    EXPECT_EQ(curve[0].time, 0.0f);
    // AddKey returns the index where the key landed: 0.5 sorts between 0 and 1, hence 1.
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1) << "a second key at one time is refused";
    EXPECT_EQ(curve.length(), 3);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-6f);
    curve.RemoveKey(1);
    curve.RemoveKey(17);  // out of range: nothing happens
    EXPECT_EQ(curve.length(), 2);
}

struct GradientCase {
    const char* what;
    float time;
    engine::Color expected;
};

void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    // The 0.2 alpha inside the colour keys must not reach a result, because alpha has its own
    // keys. At 0.25 alpha is halfway from 1 to 0, while red has gone only a quarter of the way to
    // blue.
    engine::Gradient g({{engine::Color{1, 0, 0, 0.2f}, 0.0f}, {engine::Color{0, 0, 1, 0.2f}, 1.0f}},
                       {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const GradientCase cases[] = {
        {"start", 0.0f, {1, 0, 0, 1}},
        {"middle: rgb halfway, alpha at its last key", 0.5f, {0.5f, 0, 0.5f, 0}},
        {"alpha between its keys", 0.25f, {0.75f, 0, 0.25f, 0.5f}},
        {"held before the first key", -1.0f, {1, 0, 0, 1}},
        {"held after the last key", 2.0f, {0, 0, 1, 0}},
    };
    for (const GradientCase& c : cases) ExpectColor(g.Evaluate(c.time), c.expected, c.what);
}

TEST(GradientTest, FixedModeStepsAtTheKeys) {
    // In Fixed mode a key's colour covers the stretch before it: 0.5 lies past 0.3, so it takes
    // the blue of 0.7, while 0.3 itself is still red. Without alpha keys the alpha is 1.
    engine::Gradient g({{engine::Color{1, 0, 0, 1}, 0.3f}, {engine::Color{0, 0, 1, 1}, 0.7f}}, {},
                       engine::GradientMode::Fixed);
    const GradientCase cases[] = {
        {"before the first key", 0.1f, {1, 0, 0, 1}},
        {"on the first key", 0.3f, {1, 0, 0, 1}},
        {"between: the band of the next key", 0.5f, {0, 0, 1, 1}},
        {"after the last key", 0.9f, {0, 0, 1, 1}},
    };
    for (const GradientCase& c : cases) ExpectColor(g.Evaluate(c.time), c.expected, c.what);
}

TEST(GradientTest, WithoutKeysIsOpaqueWhite) {
    ExpectColor(engine::Gradient().Evaluate(0.4f), {1, 1, 1, 1}, "default gradient");
}

}  // namespace
