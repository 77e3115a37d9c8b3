#pragma once
// PlayerTrail: clears the character's trail at the end of the frame of every teleport (a respawn at
// a checkpoint), so no ribbon is drawn across the jump.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/effects/QXTrail.h"
#include "game/gameplay/PlayerController.h"

class PlayerTrail : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PlayerTrail>& t);
  void Start() override;
  void OnDestroy() override;

  engine::Ref<QXTrail> _trail;
  engine::Ref<PlayerController> _playerController;

 private:
  void PlayerDidTeleport();
  engine::Sequence ResetAtEndOfFrame();
  bool _subscribed = false;
};
