/*
 * Subscribes to the player's teleport event in Start and answers each teleport with a sequence
 * that resets the trail once the frame has ended.
 */
#include "game/effects/PlayerTrail.h"

#include "engine/data/Reflection.h"

void PlayerTrail::Describe(engine::TypeInfo<PlayerTrail>& t) {
  t.Field("_trail", &PlayerTrail::_trail).Field("_playerController", &PlayerTrail::_playerController);
}

DICHROMA_COMPONENT(PlayerTrail)

void PlayerTrail::Start() {
  if (PlayerController* player = _playerController.Get()) {
    player->PlayerDidTeleportEvent.Add(this, &PlayerTrail::PlayerDidTeleport);
    // Lets OnDestroy skip the removal when Start never added the handler.
    _subscribed = true;
  }
}

void PlayerTrail::OnDestroy() {
  if (!_subscribed) return;
  if (PlayerController* player = _playerController.Get()) player->PlayerDidTeleportEvent.Remove(this, &PlayerTrail::PlayerDidTeleport);
}

void PlayerTrail::PlayerDidTeleport() { StartSequence(ResetAtEndOfFrame(), "ResetAtEndOfFrame"); }

engine::Sequence PlayerTrail::ResetAtEndOfFrame() {
  // ResetTrail() takes the followed position as its new start, so it waits until the frame's
  // movement is done.
  co_await engine::EndOfFrame{};
  if (QXTrail* trail = _trail.Get()) trail->ResetTrail();
}
