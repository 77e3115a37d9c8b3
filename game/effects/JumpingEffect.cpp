/*
 * Start prepares two sets of emit settings that differ only in size and subscribes to the jump
 * event. Each event then picks a particle system together with its matching settings, fills in the
 * player's position and emits one particle. The serialized sizes, lifetime and colour are read
 * only in Start, so changing them later has no effect on the puffs.
 */
#include "game/effects/JumpingEffect.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/PlayerJump.h"

void JumpingEffect::Describe(engine::TypeInfo<JumpingEffect>& t) {
    t.Field("_jump0PS", &JumpingEffect::_jump0PS)
        .Field("_jump1PS", &JumpingEffect::_jump1PS)
        .Field("_playerJump", &JumpingEffect::_playerJump)
        .Field("_player", &JumpingEffect::_player)
        .Field("_jump0ParticleSize", &JumpingEffect::_jump0ParticleSize)
        .Field("_jump1ParticleSize", &JumpingEffect::_jump1ParticleSize)
        .Field("_lifeTime", &JumpingEffect::_lifeTime)
        .Field("_color", &JumpingEffect::_color);
}

DICHROMA_COMPONENT(JumpingEffect)

void JumpingEffect::Start() {
    _jump0EmitParams.SetStartSize(_jump0ParticleSize);
    _jump1EmitParams.SetStartSize(_jump1ParticleSize);
    for (engine::ParticleSystem::EmitParams* p : {&_jump0EmitParams, &_jump1EmitParams}) {
        p->SetStartLifetime(_lifeTime);
        p->SetStartColor(_color);
    }
    if (PlayerJump* jump = _playerJump.Get()) {
        jump->PlayerDidJumpEvent.Add(this, &JumpingEffect::OnPlayerDidJump);
        _subscribed = true;
    }
}

void JumpingEffect::OnDestroy() {
    if (PlayerJump* jump = _playerJump.Get(); jump && _subscribed)
        jump->PlayerDidJumpEvent.Remove(this, &JumpingEffect::OnPlayerDidJump);
}

void JumpingEffect::OnPlayerDidJump(int) {
    const PlayerJump* jump = _playerJump.Get();
    const engine::Transform* player = _player.Get();
    if (!jump || !player) return;
    // The choice rests on the jump component's own count, not on the event's argument. It needs
    // the event to be raised before that count goes up: 0 then means the first jump, 1 the second.
    const bool first = jump->NumberOfJumpsSinceGrounded() == 0;
    engine::ParticleSystem* ps = first ? _jump0PS.Get() : _jump1PS.Get();
    engine::ParticleSystem::EmitParams& params = first ? _jump0EmitParams : _jump1EmitParams;
    // An unset system silences only its own kind of jump; the other still shows.
    if (!ps) return;
    params.SetPosition(player->position());
    ps->Emit(params, 1);
}
