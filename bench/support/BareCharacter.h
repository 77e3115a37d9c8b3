#pragma once
// The character as bare Box2D sees it, for benchmarks that measure the engine against plain
// physics: a fixed-rotation circle with the player's radius, mass and gravity scale, and the
// running rule the player applies every step (the running force, then the 0.9 friction), with a
// jump of 4 m/s every `jumpPeriod` steps.
//
//   b2Body* body = CreateBareCharacter(world, x, y);
//   for (int i = 0; i < steps; ++i) { StepBareCharacter(*body, step, i, jumpPeriod); world.Step(step, 8, 3); }
#include <box2d/box2d.h>

b2Body* CreateBareCharacter(b2World& world, float x, float y);
void StepBareCharacter(b2Body& body, float step, int stepIndex, int jumpPeriod);
