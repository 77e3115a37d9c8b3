/*
 * Builds poses as plain values: each function starts from a zeroed CharacterPose and fills it from
 * fixed angles or from simple curves of its inputs, so a field left unset stays 0. Nothing is kept
 * between calls. CharacterPoseAnimator picks one pose per advance as a target and eases toward it
 * with Lerp.
 */
#include "game/effects/CharacterPose.h"

#include <cmath>

namespace {
constexpr float kTwoPi = 2.0f * engine::Mathf::kPI;
// t is not clamped, so a value outside 0..1 extrapolates; Mix(20, 80, 0.5) is 50.
float Mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

CharacterPose CharacterPose::Stand() {
    CharacterPose p;
    p.lean = 4;
    p.thigh[0] = 4, p.thigh[1] = -4;
    p.shin[0] = -6, p.shin[1] = -6;
    p.arm[0] = 8, p.arm[1] = -8;
    p.elbow[0] = 20, p.elbow[1] = 20;
    return p;
}

// Amplitude 0 does not equal Stand(): the thighs and arms hang at 0 and the shins at -10. Phase
// may be any number, since it feeds only sine and cosine.
CharacterPose CharacterPose::Run(float phase, float amplitude) {
    const float a = engine::Mathf::Clamp01(amplitude);
    const float w = kTwoPi * phase;
    const float s = std::sin(w);
    CharacterPose p;
    p.lean = Mix(4, 18, a);
    // The hips dip twice per cycle, by up to 0.025 as the thighs pass each other (phase 0 and
    // 0.5), and are at rest height at full stride.
    p.hipHeight = -0.025f * a * std::fabs(std::cos(w));
    p.headTilt = -0.5f * p.lean;
    p.thigh[0] = 40 * s * a;
    p.thigh[1] = -40 * s * a;
    // The knee folds most while the leg swings back and up.
    p.shin[0] = -10 - 75 * a * std::fmax(0.0f, -std::cos(w - 0.6f));
    // The knees use opposite signs of one cosine, so while one folds the other holds at -10. The
    // 0.6 radian lag puts the near knee's deepest fold, -85 at full amplitude, near phase 0.6.
    p.shin[1] = -10 - 75 * a * std::fmax(0.0f, std::cos(w - 0.6f));
    // Each arm swings against the leg on its own side.
    p.arm[0] = -45 * s * a;
    p.arm[1] = 45 * s * a;
    p.elbow[0] = p.elbow[1] = Mix(20, 80, a);
    return p;
}

CharacterPose CharacterPose::Air(float jumpParam) {
    CharacterPose rising;
    rising.lean = 10;
    rising.thigh[0] = 70, rising.thigh[1] = 25;
    rising.shin[0] = -100, rising.shin[1] = -60;
    rising.arm[0] = 150, rising.arm[1] = 120;
    rising.elbow[0] = 15, rising.elbow[1] = 25;
    CharacterPose falling;
    falling.lean = -4;
    falling.headTilt = 6;
    falling.thigh[0] = 30, falling.thigh[1] = -12;
    falling.shin[0] = -35, falling.shin[1] = -15;
    falling.arm[0] = 95, falling.arm[1] = 60;
    falling.elbow[0] = 25, falling.elbow[1] = 35;
    // At 0.5 the lean is 3 and the near thigh 50.
    return Lerp(rising, falling, engine::Mathf::Clamp01(jumpParam));
}

// The tuck is constant and only the spin follows t01: 0.25 gives -56.25 degrees, 0.5 gives -180.
CharacterPose CharacterPose::DoubleJump(float t01) {
    const float t = engine::Mathf::Clamp01(t01);
    CharacterPose p;
    p.lean = 30;
    p.headTilt = -15;
    p.thigh[0] = p.thigh[1] = 95;
    p.shin[0] = p.shin[1] = -130;
    p.arm[0] = p.arm[1] = 70;
    p.elbow[0] = p.elbow[1] = 100;
    // Ease in and out: quick through the middle of the turn, slow at the ends.
    p.spin = -360.0f * (t * t * (3 - 2 * t));
    return p;
}

// The roll spans -45 to 45 degrees; 0.75 gives 22.5.
CharacterPose CharacterPose::Skate(float skateAngle) {
    CharacterPose p;
    p.hipHeight = -0.07f;
    p.lean = 8;
    p.thigh[0] = 35, p.thigh[1] = -28;
    p.shin[0] = -55, p.shin[1] = -35;
    p.arm[0] = 75, p.arm[1] = -55;
    p.elbow[0] = 15, p.elbow[1] = 25;
    // Nose up on a rising slope (skateAngle above 0.5), down on a falling one.
    p.roll = (engine::Mathf::Clamp01(skateAngle) - 0.5f) * 90.0f;
    return p;
}

// Fields are blended one by one, so a field added to CharacterPose must be added here too or it
// comes out at its default. Spin is blended as a plain number, not along the shortest turn.
CharacterPose CharacterPose::Lerp(const CharacterPose& a, const CharacterPose& b, float t) {
    CharacterPose p;
    p.hipHeight = Mix(a.hipHeight, b.hipHeight, t);
    p.lean = Mix(a.lean, b.lean, t);
    p.headTilt = Mix(a.headTilt, b.headTilt, t);
    p.spin = Mix(a.spin, b.spin, t);
    p.roll = Mix(a.roll, b.roll, t);
    for (int i = 0; i < 2; ++i) {
        p.thigh[i] = Mix(a.thigh[i], b.thigh[i], t);
        p.shin[i] = Mix(a.shin[i], b.shin[i], t);
        p.arm[i] = Mix(a.arm[i], b.arm[i], t);
        p.elbow[i] = Mix(a.elbow[i], b.elbow[i], t);
    }
    return p;
}
