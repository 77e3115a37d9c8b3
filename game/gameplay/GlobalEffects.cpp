/*
 * Draws a random vector on a frame-count schedule, keeps it for C++ readers and hands the same
 * value to the shaders.
 */
#include "game/gameplay/GlobalEffects.h"

#include "engine/base/Random.h"
#include "engine/data/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"

void GlobalEffects::Describe(engine::TypeInfo<GlobalEffects>& t) { t.Field("_circlePS", &GlobalEffects::_circlePS); }

DICHROMA_COMPONENT(GlobalEffects)

void GlobalEffects::Update() {
  // Tested before the increment below, so counts 0, 10 and 20 draw new numbers.
  if (_frameCounter % UPDATE_INTERVAL == 0) {
    _cachedRandomVector = engine::Vector4{engine::Random::value(), engine::Random::value(), engine::Random::value(),
                                          engine::Random::value()};
    engine::Shader::SetGlobal("_Random01", _cachedRandomVector);
  }
  ++_frameCounter;
}
