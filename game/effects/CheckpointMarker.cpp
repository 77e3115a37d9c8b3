/*
 * Makes a checkpoint's flag react to hits. Setup or the scene data supply the references, and
 * Bind, run from Awake or from a later Setup, subscribes and prepares the lit material and
 * particle settings. A hit swaps the material, emits one ring and sets _popElapsed to 0, which
 * starts the scale animation in Update.
 */
#include "game/effects/CheckpointMarker.h"

#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/GlobalEffects.h"

void CheckpointMarker::Describe(engine::TypeInfo<CheckpointMarker>& t) {
  t.Field("_checkpoint", &CheckpointMarker::_checkpoint).Field("_flagRenderer", &CheckpointMarker::_flagRenderer);
}

DICHROMA_COMPONENT(CheckpointMarker)

void CheckpointMarker::Setup(Checkpoint* checkpoint, engine::MeshRenderer* flagRenderer) {
  // The old checkpoint must be released before _checkpoint is replaced, or its event would keep
  // calling this marker.
  if (Checkpoint* old = _checkpoint.Get(); old != nullptr && _subscribed)
    old->CheckpointWasHitByPlayerEvent.Remove(this, &CheckpointMarker::OnCheckpointWasHit);
  _subscribed = false;
  _checkpoint = checkpoint;
  _flagRenderer = flagRenderer;
  // Before Awake the references are only stored and Awake binds them, which avoids subscribing
  // twice.
  if (_awake) Bind();
}

void CheckpointMarker::Awake() {
  _awake = true;
  Bind();
}

void CheckpointMarker::Bind() {
  if (engine::MeshRenderer* flag = _flagRenderer.Get(); flag != nullptr && flag->material) {
    // A copy, so that raising the emission leaves the flag's original material, which other
    // renderers may share, unchanged.
    _reachedMaterial = std::make_shared<engine::Material>(*flag->material);
    _reachedMaterial->SetFloat("_Emission", kReachedEmission);
  }
  if (Checkpoint* checkpoint = _checkpoint.Get()) {
    checkpoint->CheckpointWasHitByPlayerEvent.Add(this, &CheckpointMarker::OnCheckpointWasHit);
    _subscribed = true;
    // A colour other than Red gets the blue tint.
    const engine::Color colour = checkpoint->TessilColor() == TessilColor::Red ? engine::Color{1.0f, 0.45f, 0.45f, 0.8f}
                                                                               : engine::Color{0.45f, 0.65f, 1.0f, 0.8f};
    _emitParams.SetStartColor(colour);
  }
  _emitParams.SetStartSize(3.0f);
  _emitParams.SetStartLifetime(0.7f);
}

void CheckpointMarker::Start() {
  // Without GlobalEffects _burstPS stays empty, and a hit still lights and pops the flag.
  if (GlobalEffects* effects = GlobalEffects::Instance()) _burstPS = effects->circlePS();
}

void CheckpointMarker::OnDestroy() {
  if (Checkpoint* checkpoint = _checkpoint.Get(); checkpoint != nullptr && _subscribed)
    checkpoint->CheckpointWasHitByPlayerEvent.Remove(this, &CheckpointMarker::OnCheckpointWasHit);
}

void CheckpointMarker::OnCheckpointWasHit(Checkpoint&) {
  engine::MeshRenderer* flag = _flagRenderer.Get();
  // The material changes on the first hit only; later hits replay the pop and the ring.
  if (!_reached && flag != nullptr && _reachedMaterial) flag->material = _reachedMaterial;
  _reached = true;
  // A hit during a pop restarts it from the beginning.
  _popElapsed = 0.0f;
  if (engine::ParticleSystem* burst = _burstPS.Get(); burst != nullptr && flag != nullptr) {
    _emitParams.SetPosition(flag->transform().TransformPoint({0.3f, 0.0f, 0}));
    burst->Emit(_emitParams, 1);
  }
}

void CheckpointMarker::Update() {
  if (_popElapsed < 0.0f) return;
  engine::MeshRenderer* flag = _flagRenderer.Get();
  _popElapsed += engine::Time::deltaTime();
  // Clamped so that a long frame ends exactly at 1 and the sine does not go negative.
  const float p = engine::Mathf::Clamp01(_popElapsed / kPopDuration);
  // A quick swell that settles back: 1 → 1.35 → 1 with a little overshoot.
  const float s = 1.0f + 0.35f * std::sin(p * engine::Mathf::kPI) * (1.0f - 0.5f * p);
  // At p = 0.5 the scale is 1.2625, close to its largest value. It is set outright, so a scale of
  // the flag's own would be replaced.
  if (flag != nullptr) flag->transform().SetLocalScale({s, s, 1.0f});
  if (p >= 1.0f) {
    _popElapsed = -1.0f;
    // Set exactly to 1, since the sine of a rounded pi is not quite 0.
    if (flag != nullptr) flag->transform().SetLocalScale({1, 1, 1});
  }
}
