#pragma once
// RunEventCues: marks the run's events that have no other mark of their own, on the scene's shared
// pickup particle system (GlobalEffects::circlePS()), in the game scene:
//   - a checkpoint respawn: a ring in the character's new colour where it reappears (shortly after
//     PlayerDidTeleportEvent, once the teleport has given it the checkpoint's colour);
//   - a fall out of the level (a death below height kFallHeight): a wide pale splash ring where it
//     went down, so a fall reads apart from a death on the wrong colour (that one shows the
//     ground's debris in the character's colour).
// It finds the player through MainGameParts at its first frame; without one it does nothing.
// No allocation after its first frame.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class PlayerController;

namespace engine {
template <class T>
class TypeInfo;
}

class RunEventCues : public engine::Behaviour {
 public:
  static constexpr float kFallHeight = 0.05f;  // world units: a death below this is a fall

  static void Describe(engine::TypeInfo<RunEventCues>& t);
  int CuesShown() const { return _cuesShown; }

  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnPlayerDidTeleport();
  void OnPlayerDidHitDeadlyElement(PlayerController& player);
  void Emit(engine::Vector3 position, engine::Color color, float size, float lifetime);

  engine::Ref<PlayerController> _player;
  engine::Ref<engine::ParticleSystem> _burstPS;
  engine::ParticleSystem::EmitParams _emitParams;
  int _respawnUpdates = 0;  // updates left before the respawn ring (0: none pending)
  int _cuesShown = 0;
};
