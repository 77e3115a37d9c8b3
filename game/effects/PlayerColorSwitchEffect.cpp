/*
 * Emits one particle through the referenced system for each colour change after the initial one.
 * Awake fills the constant part of a reused parameter set, and the handler adds the position and
 * velocity of the moment before emitting. OnDestroy removes the subscription that Awake made.
 */
#include "game/effects/PlayerColorSwitchEffect.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/PlayerColor.h"

void PlayerColorSwitchEffect::Describe(engine::TypeInfo<PlayerColorSwitchEffect>& t) {
    t.Field("_playerColor", &PlayerColorSwitchEffect::_playerColor)
        .Field("_switchPS", &PlayerColorSwitchEffect::_switchPS)
        .Field("_body", &PlayerColorSwitchEffect::_body)
        .Field("_size", &PlayerColorSwitchEffect::_size)
        .Field("_lifeTime", &PlayerColorSwitchEffect::_lifeTime)
        .Field("_color", &PlayerColorSwitchEffect::_color);
}

DICHROMA_COMPONENT(PlayerColorSwitchEffect)

void PlayerColorSwitchEffect::Awake() {
    // Size, lifetime and colour are set only here, so a field changed after Awake does not alter
    // later particles.
    _emitParams.SetStartSize(_size);
    _emitParams.SetStartLifetime(_lifeTime);
    _emitParams.SetStartColor(_color);
    if (PlayerColor* color = _playerColor.Get())
        color->PlayerColorDidChangeEvent.Add(this, &PlayerColorSwitchEffect::OnPlayerColorDidChange);
}

void PlayerColorSwitchEffect::OnDestroy() {
    if (PlayerColor* color = _playerColor.Get())
        color->PlayerColorDidChangeEvent.Remove(this, &PlayerColorSwitchEffect::OnPlayerColorDidChange);
}

void PlayerColorSwitchEffect::OnPlayerColorDidChange(TessilColor, bool initialChange) {
    if (initialChange) return;
    engine::ParticleSystem* ps = _switchPS.Get();
    const engine::Rigidbody2D* body = _body.Get();
    if (!ps || !body) return;
    // A body moving at (10, -5) gives the particle (9, -4.5), so it falls slightly behind the
    // character. Depth stays at zero.
    const engine::Vector2 p = body->position(), v = body->velocity() * 0.9f;
    _emitParams.SetPosition(engine::Vector3{p.x, p.y, 0.0f});
    _emitParams.SetVelocity(engine::Vector3{v.x, v.y, 0.0f});
    ps->Emit(_emitParams, 1);
}
