#pragma once
// CharacterPose: the joint angles of the character figure for one moment, and the poses the
// figure takes. Angles are degrees about the depth axis (z) in the figure's side view, the figure
// facing +x: a positive limb angle swings it forward, a negative knee angle bends the shin back,
// a positive elbow angle bends the forearm forward. Index 0 is the near side (toward the camera),
// 1 the far side.
//
//   CharacterPose::Run(phase, amplitude)   phase 0..1 of a stride pair, amplitude 0 (stand) .. 1
//   CharacterPose::Air(jumpParam)          0 rising (tucked, arms up) .. 1 falling (legs down)
//   CharacterPose::DoubleJump(t01)         the tucked forward flip, spin 0 .. -360 over t01
//   CharacterPose::Skate(skateAngle)       crouched side stance, tilted with the slope (0.5 level)
//   CharacterPose::Lerp(a, b, t)           every value blended linearly
#include "engine/base/Math.h"

struct CharacterPose {
    float hipHeight = 0.0f;  // offset of the hips from their rest height, world units
    float lean = 0.0f;       // torso pitch forward
    float headTilt = 0.0f;
    float spin = 0.0f;       // whole figure about its centre (flip)
    float roll = 0.0f;       // whole figure about the feet (slope tilt)
    float thigh[2] = {0, 0};
    float shin[2] = {0, 0};
    float arm[2] = {0, 0};
    float elbow[2] = {0, 0};

    static CharacterPose Stand();
    static CharacterPose Run(float phase, float amplitude);
    static CharacterPose Air(float jumpParam);
    static CharacterPose DoubleJump(float t01);
    static CharacterPose Skate(float skateAngle);
    static CharacterPose Lerp(const CharacterPose& a, const CharacterPose& b, float t);
};
