#pragma once
// WaterSurface: the water plane under the level. At creation it gives the MeshRenderer on its object
// a flat quad of `_size` (world units, width along x, depth along the object's up axis) and the
// "water" material; ReflectionPlane on the same object fills the material's "_MainTex" with the
// mirrored scene and ReflectionColorPicker sets its "_TintColor". Every late frame it slides along
// x under the main camera, so a level of any length has water under it.
//
// Material values: "_DeepColor" (the colour looking straight down), "_WaveScale" (ripple frequency
// per world unit), "_Distortion" (how far ripples shift the reflection, in screen fractions),
// "_TintColor" (white until the picker runs). Put the object on layer 4 ("Water"), turned 90 degrees
// about x so the quad faces up.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T>
class TypeInfo;
class Material;
class Mesh;
}  // namespace engine

class WaterSurface : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<WaterSurface>& t);
  const std::shared_ptr<engine::Material>& material() const { return _material; }

  void Awake() override;
  void LateUpdate() override;

  engine::Vector2 _size{600, 160};
  bool _followCamera = true;
  engine::Color _deepColor{0.06f, 0.20f, 0.32f, 1};
  float _waveScale = 1.4f;
  float _distortion = 0.012f;

 private:
  std::shared_ptr<engine::Material> _material;
  std::shared_ptr<engine::Mesh> _mesh;
};
