#pragma once
// CheckpointMarker: the drawn side of a checkpoint (on the checkpoint's object). Its flag, in the
// checkpoint's colour and pattern, hangs still until the player reaches the checkpoint; each time
// the checkpoint is hit (passing it, and the respawn there) the flag lights up for good, pops
// (kPopDuration s, game time) and one ring of the checkpoint's colour leaves it on the scene's
// shared pickup particle system (GlobalEffects::circlePS()).
//
//   Setup(checkpoint, flagRenderer)   for code-built levels; also scene data `_checkpoint`,
//                                     `_flagRenderer`
//   Reached()
// Per frame: nothing unless the pop is running; no allocation after Awake.
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class Checkpoint;

namespace engine {
class Material;
class MeshRenderer;
template <class T>
class TypeInfo;
}

class CheckpointMarker : public engine::Behaviour {
 public:
  static constexpr float kPopDuration = 0.5f;
  static constexpr float kReachedEmission = 0.55f;

  static void Describe(engine::TypeInfo<CheckpointMarker>& t);
  void Setup(Checkpoint* checkpoint, engine::MeshRenderer* flagRenderer);
  bool Reached() const { return _reached; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnCheckpointWasHit(Checkpoint& checkpoint);
  void Bind();  // subscribes to the checkpoint and prepares the lit flag material

  engine::Ref<Checkpoint> _checkpoint;
  engine::Ref<engine::MeshRenderer> _flagRenderer;
  engine::Ref<engine::ParticleSystem> _burstPS;
  engine::ParticleSystem::EmitParams _emitParams;
  std::shared_ptr<engine::Material> _reachedMaterial;
  bool _subscribed = false;
  bool _awake = false;
  bool _reached = false;
  float _popElapsed = -1.0f;  // < 0: no pop running
};
