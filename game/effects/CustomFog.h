#pragma once
// CustomFog: the level's fog, chosen by its environment (EnvironmentManager::EnvironmentType) and
// handed to every shader as the globals "_FogColor" (the environment's colour × `_fogExposure`,
// all four channels), "_FogStart" and "_FogEnd" (world units from the camera). Green, Jungle and
// Halloween take their own colour; Ocean, any other value and a scene without an environment
// manager take the ocean colour. Applied at start; Apply() again after changing the settings.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "game/gameplay/EnvironmentManager.h"

namespace engine {
template <class T>
class TypeInfo;
}

class CustomFog : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<CustomFog>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Start() override { Apply(); }
  void Apply();
  // The colour for an environment before exposure; null means no environment manager.
  engine::Color FogColorFor(const EnvironmentManager* environment) const;

  engine::Color _oceanFogColor{1, 1, 1, 1};
  engine::Color _greenFogColor{1, 1, 1, 1};
  engine::Color _jungleFogColor{1, 1, 1, 1};
  engine::Color _halloweenFogColor{1, 1, 1, 1};
  float _fogExposure = 1;
  float _fogStart = 0;
  float _fogEnd = 50;
};
