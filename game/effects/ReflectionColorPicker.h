#pragma once
// ReflectionColorPicker: tints the water for the level's environment. At start it sets the water
// material's "_TintColor": `_defaultWaterColor` when the scene has no EnvironmentManager, else the
// colour of the environment type (Ocean, Green, Jungle, Halloween); any other type leaves the tint.
//
// `_waterMaterial` is set by code (materials are made by code, not scene data); when it is unset at
// start, the material of the MeshRenderer on the same object is used.
//
// The environment water colours (defaults below, scene data may override each):
//   Ocean     (0.60, 0.84, 1.00)   clear sea blue
//   Green     (0.62, 0.95, 0.78)   mint
//   Jungle    (0.56, 0.80, 0.52)   murky green
//   Halloween (0.80, 0.60, 0.98)   violet
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T>
class TypeInfo;
class Material;
}  // namespace engine

class ReflectionColorPicker : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ReflectionColorPicker>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Start() override;

  engine::Color _defaultWaterColor{1, 1, 1, 1};
  engine::Color _oceanWaterColor{0.60f, 0.84f, 1.00f, 1};
  engine::Color _greenWaterColor{0.62f, 0.95f, 0.78f, 1};
  engine::Color _jungleWaterColor{0.56f, 0.80f, 0.52f, 1};
  engine::Color _halloweenWaterColor{0.80f, 0.60f, 0.98f, 1};
  std::shared_ptr<engine::Material> _waterMaterial;
};
