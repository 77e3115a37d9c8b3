/*
 * Subscribes to the jump event in Start and answers it with one particle at the player's position,
 * doing nothing if the particle system or the player is missing.
 */
#include "game/effects/JumpPS.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/PlayerJump.h"

void JumpPS::Describe(engine::TypeInfo<JumpPS>& t) {
    t.Field("_playerJump", &JumpPS::_playerJump).Field("_player", &JumpPS::_player);
}

DICHROMA_COMPONENT(JumpPS)

void JumpPS::Start() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
    if (PlayerJump* jump = _playerJump.Get()) {
        jump->PlayerDidJumpEvent.Add(this, &JumpPS::OnPlayerDidJump);
        _subscribed = true;
    }
}

void JumpPS::OnDestroy() {
    // An object destroyed before its Start never subscribed, so the flag leaves nothing to remove.
    if (PlayerJump* jump = _playerJump.Get(); jump && _subscribed)
        jump->PlayerDidJumpEvent.Remove(this, &JumpPS::OnPlayerDidJump);
}

void JumpPS::OnPlayerDidJump(int) {
    engine::ParticleSystem* ps = _particleSystem.Get();
    const engine::Transform* player = _player.Get();
    if (!ps || !player) return;
    // This Emit call carries no position, so the system itself is moved first.
    ps->transform().SetPosition(player->position());
    ps->Emit(1);
}
