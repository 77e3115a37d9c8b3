#pragma once
// PickupVisual: the drawn pickup (on a child of the pickup, so the trigger stays put) and its idle
// motion. It adds its own MeshRenderer with the kind's shared shape (LevelArt::Pickup) and a shared
// glowing vertex-colour material, so every copy costs one draw call and no memory of its own.
//
// Idle motion, on game time (it freezes with the pause), phase taken from the pickup's x so a row
// of coins does not move in lockstep:
//   Coin       spins about y (`_spinSpeed` degrees per second) and bobs
//   Crystal    spins slower, bobs
//   ExtraStar  turns about z and pulses
//   boosts     swing ±25° about y (the icon never turns edge-on) and bob
// SetPickUpProgress(p) overlays the pick-up animation (PickupAnimation drives it): p in 0..1, a
// pop to 1.3 times the size and a rise, then a shrink to nothing while spinning fast; p ≥ 1 hides
// the renderer. ResetPickUp() shows the pickup at rest again (a pooled coin coming back).
// Per frame: a few transform writes (none without a GPU: the pose is only ever drawn), no
// allocation.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "game/effects/LevelArt.h"

namespace engine {
class MeshRenderer;
template <class T>
class TypeInfo;
}

class PickupVisual : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PickupVisual>& t);

  void SetKind(LevelArt::PickupKind kind) { _kind = kind; }
  LevelArt::PickupKind Kind() const { return _kind; }
  void SetPickUpProgress(float progress) { _pickUpProgress = progress; }
  float PickUpProgress() const { return _pickUpProgress; }
  void ResetPickUp();

  // The pose at idle time t (seconds) and pick-up progress p, for the tests and for Update.
  struct Pose {
    engine::Vector3 localPosition;
    engine::Vector3 eulerAngles;
    float scale;
  };
  Pose PoseAt(float t, float progress) const;

  void Awake() override;
  void Update() override;

 private:
  LevelArt::PickupKind _kind = LevelArt::PickupKind::Coin;
  float _spinSpeed = 150.0f;  // degrees per second (coin; the others scale it)
  float _bobHeight = 0.06f;   // world units
  float _bobSpeed = 2.4f;     // radians per second
  float _pickUpRise = 0.7f;   // world units over the pick-up animation
  float _pickUpProgress = -1.0f;  // < 0: not picked
  float _phase = 0.0f;
  engine::Vector3 _restPosition{0, 0, 0};
  engine::MeshRenderer* _renderer = nullptr;
};
