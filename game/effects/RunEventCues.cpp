/*
 * Turns two player events into single-particle bursts. Start subscribes to the player and
 * OnDestroy unsubscribes. A deadly hit is answered at once, while a teleport only starts a
 * countdown that Update finishes; both end in Emit.
 */
#include "game/effects/RunEventCues.h"

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/GlobalEffects.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"

void RunEventCues::Describe(engine::TypeInfo<RunEventCues>& t) { t.Field("_burstPS", &RunEventCues::_burstPS); }

DICHROMA_COMPONENT(RunEventCues)

void RunEventCues::Start() {
  // A particle system assigned in scene data takes precedence over the shared one.
  if (!_burstPS)
    if (GlobalEffects* effects = GlobalEffects::Instance()) _burstPS = effects->circlePS();
  MainGameParts* parts = MainGameParts::Instance();
  PlayerController* player = parts ? parts->PlayerController() : nullptr;
  if (player == nullptr) return;
  _player = player;
  player->PlayerDidTeleportEvent.Add(this, &RunEventCues::OnPlayerDidTeleport);
  player->PlayerDidHitDeadlyElementEvent.Add(this, &RunEventCues::OnPlayerDidHitDeadlyElement);
}

// Without a player, found at start or still alive now, there is nothing to unsubscribe from.
void RunEventCues::OnDestroy() {
  if (PlayerController* player = _player.Get()) {
    player->PlayerDidTeleportEvent.Remove(this, &RunEventCues::OnPlayerDidTeleport);
    player->PlayerDidHitDeadlyElementEvent.Remove(this, &RunEventCues::OnPlayerDidHitDeadlyElement);
  }
}

// The teleport gives the colour at the end of its frame; two updates later it is always there,
// whether the teleport came before or after this component's update in its frame.
void RunEventCues::OnPlayerDidTeleport() { _respawnUpdates = 2; }

void RunEventCues::OnPlayerDidHitDeadlyElement(PlayerController& player) {
  const engine::Vector3 p = player.transform().position();
  // The ring is placed at y = 0, not at the body: a death at y = -3 shows at height 0, while one
  // at y = 0.5 shows nothing here.
  if (p.y < kFallHeight) Emit({p.x, 0.0f, p.z}, engine::Color{0.85f, 0.95f, 1.0f, 0.9f}, 5.0f, 0.9f);
}

void RunEventCues::Update() {
  // Counts 2, 1, 0: the first update after a teleport returns with 1 left, the second reaches 0
  // and draws. At 0 it stays idle, and another teleport during the wait restarts the count, giving
  // one ring.
  if (_respawnUpdates == 0 || --_respawnUpdates > 0) return;
  PlayerController* player = _player.Get();
  if (player == nullptr) return;
  const PlayerColor* colour = player->GetComponent<PlayerColor>();
  // A player without a PlayerColor counts as not red and gets the blue ring.
  const bool red = colour != nullptr && colour->CurrentColor() == TessilColor::Red;
  Emit(player->transform().position() + engine::Vector3{0, 0.5f, 0},
       red ? engine::Color{1.0f, 0.45f, 0.45f, 0.9f} : engine::Color{0.45f, 0.65f, 1.0f, 0.9f}, 3.5f, 0.8f);
}

void RunEventCues::Emit(engine::Vector3 position, engine::Color color, float size, float lifetime) {
  // Counted before the particle system is checked, so the count rises even when there is none to
  // draw with.
  ++_cuesShown;
  engine::ParticleSystem* burst = _burstPS.Get();
  if (burst == nullptr) return;
  // The parameters object is reused, so all four values are set each time and none carries over
  // from the previous cue.
  _emitParams.SetPosition(position);
  _emitParams.SetStartColor(color);
  _emitParams.SetStartSize(size);
  _emitParams.SetStartLifetime(lifetime);
  burst->Emit(_emitParams, 1);
}
