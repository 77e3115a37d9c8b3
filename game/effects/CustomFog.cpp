/*
 * Picks one of four colours from the current environment, multiplies it by the exposure and writes
 * it with the two fog distances into global shader values. Start runs Apply once and nothing here
 * watches the fields, so a later edit or a change of environment reaches the shaders only through
 * another Apply. The values are global, so the CustomFog that applies last wins.
 */
#include "game/effects/CustomFog.h"

#include "engine/data/Reflection.h"
#include "engine/render/Shader.h"

void CustomFog::Describe(engine::TypeInfo<CustomFog>& t) {
  t.Field("_oceanFogColor", &CustomFog::_oceanFogColor)
      .Field("_greenFogColor", &CustomFog::_greenFogColor)
      .Field("_jungleFogColor", &CustomFog::_jungleFogColor)
      .Field("_halloweenFogColor", &CustomFog::_halloweenFogColor)
      .Field("_fogExposure", &CustomFog::_fogExposure)
      .Field("_fogStart", &CustomFog::_fogStart)
      .Field("_fogEnd", &CustomFog::_fogEnd)
      .Method("Apply", &CustomFog::Apply);
}

DICHROMA_COMPONENT(CustomFog)

engine::Color CustomFog::FogColorFor(const EnvironmentManager* environment) const {
  if (!environment) return _oceanFogColor;
  switch (environment->EnvironmentType()) {
    case EnvironmentManager::EnvironmentTypeEnum::Green:
      return _greenFogColor;
    case EnvironmentManager::EnvironmentTypeEnum::Jungle:
      return _jungleFogColor;
    case EnvironmentManager::EnvironmentTypeEnum::Halloween:
      return _halloweenFogColor;
    default:
      return _oceanFogColor;
  }
}

void CustomFog::Apply() {
  const engine::Color c = FogColorFor(EnvironmentManager::Instance());
  const float e = _fogExposure;
  // An exposure of 0.5 turns the default {1, 1, 1, 1} into {0.5, 0.5, 0.5, 0.5}.
  engine::Shader::SetGlobal("_FogColor", engine::Color{c.r * e, c.g * e, c.b * e, c.a * e});
  engine::Shader::SetGlobal("_FogStart", _fogStart);
  engine::Shader::SetGlobal("_FogEnd", _fogEnd);
}
