/*
 * Gives a pickup its shared mesh and moves it by a pose worked out afresh from time and pick-up
 * progress. Awake stores the rest position and a phase, PoseAt turns them into a pose, and Update
 * applies it. A negative progress means at rest, 0 to 1 plays the pick-up, and at 1 the renderer
 * is switched off until ResetPickUp.
 */
#include "game/effects/PickupVisual.h"

#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

void PickupVisual::Describe(engine::TypeInfo<PickupVisual>& t) {
  t.Field("_kind", &PickupVisual::_kind)
      .Field("_spinSpeed", &PickupVisual::_spinSpeed)
      .Field("_bobHeight", &PickupVisual::_bobHeight)
      .Field("_bobSpeed", &PickupVisual::_bobSpeed)
      .Field("_pickUpRise", &PickupVisual::_pickUpRise);
}

DICHROMA_ENUM(LevelArt::PickupKind, {"Coin", LevelArt::PickupKind::Coin}, {"Crystal", LevelArt::PickupKind::Crystal},
              {"ExtraStar", LevelArt::PickupKind::ExtraStar}, {"Bolt", LevelArt::PickupKind::Bolt},
              {"Skate", LevelArt::PickupKind::Skate}, {"SlowTime", LevelArt::PickupKind::SlowTime})
DICHROMA_COMPONENT(PickupVisual)

void PickupVisual::Awake() {
  _renderer = GetComponent<engine::MeshRenderer>();
  if (_renderer == nullptr) _renderer = gameObject().AddComponent<engine::MeshRenderer>();
  _renderer->mesh = LevelArt::Pickup(_kind);
  _renderer->material = LevelArt::VertexColorMaterial(_kind == LevelArt::PickupKind::Crystal ? 0.45f : 0.3f);
  _renderer->castShadows = false;
  _restPosition = transform().localPosition();
  // Half a turn of phase per unit of x: neighbours a coin apart are a quarter cycle apart.
  _phase = transform().position().x * 1.7f;
}

void PickupVisual::ResetPickUp() {
  _pickUpProgress = -1.0f;
  if (_renderer != nullptr && !_renderer->enabled()) _renderer->SetEnabled(true);
}

// Changes no state and starts from the rest position each time, so the motion cannot drift.
PickupVisual::Pose PickupVisual::PoseAt(float t, float progress) const {
  using LevelArt::PickupKind;
  Pose pose{_restPosition, {0, 0, 0}, 1.0f};
  const float bob = std::sin(t * _bobSpeed + _phase) * _bobHeight;
  float spin = 0.0f;
  switch (_kind) {
    case PickupKind::Coin:
      // The phase is in radians and the spin in degrees, hence 57.3.
      spin = t * _spinSpeed + _phase * 57.3f;
      pose.eulerAngles = {0, spin, 0};
      break;
    case PickupKind::Crystal:
      spin = t * _spinSpeed * 0.6f + _phase * 57.3f;
      pose.eulerAngles = {0, spin, 0};
      break;
    case PickupKind::ExtraStar:
      pose.eulerAngles = {0, 0, std::sin(t * 1.3f + _phase) * 12.0f};
      pose.scale = 1.0f + 0.08f * std::sin(t * 4.0f + _phase);
      break;
    default:  // the boosts' badges swing, so the icon stays readable
      pose.eulerAngles = {0, std::sin(t * 1.6f + _phase) * 25.0f, 0};
      break;
  }
  pose.localPosition.y += bob;
  if (progress >= 0.0f) {
    const float p = engine::Mathf::Clamp01(progress);
    // Pop, then shrink to nothing; rise with an ease-out; a fast extra spin about y.
    const float pop = 0.3f;
    // Grows to 1.3 over the first 0.3 of the progress, then shrinks along a curve: 0.15 gives
    // 1.15, 0.65 gives 0.975 and 1 gives 0.
    const float size = p < pop ? 1.0f + 0.3f * (p / pop) : 1.3f * (1.0f - ((p - pop) / (1.0f - pop)) * ((p - pop) / (1.0f - pop)));
    pose.scale *= size;
    pose.localPosition.y += _pickUpRise * (1.0f - (1.0f - p) * (1.0f - p));
    // Squared, so the spin speeds up: 180 degrees at the halfway point, two full turns at the end.
    pose.eulerAngles.y += 720.0f * p * p;
  }
  return pose;
}

void PickupVisual::Update() {
  // The pose is only ever drawn: headless runs (simulations, the bot's searches) skip it.
  if (engine::Renderer::gpuAvailable()) {
    const Pose pose = PoseAt(engine::Time::timeSinceLevelLoad(), _pickUpProgress);
    engine::Transform& tr = transform();
    tr.SetLocalPositionAndRotation(pose.localPosition, engine::Quaternion::Euler(pose.eulerAngles));
    tr.SetLocalScale({pose.scale, pose.scale, pose.scale});
  }
  // Kept outside the GPU check, so a taken pickup's renderer is also switched off in headless
  // runs.
  const bool shown = _pickUpProgress < 1.0f;
  if (_renderer != nullptr && _renderer->enabled() != shown) _renderer->SetEnabled(shown);
}
