/*
 * Drives the run by rewriting the body's velocity each physics step, leaving the vertical part to
 * gravity and boosts.
 */
#include "game/gameplay/PlayerMovement.h"

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"

void PlayerMovement::Awake() { _body = GetComponent<engine::Rigidbody2D>(); }

void PlayerMovement::Start() {
    if (_body) _body->SetVelocity(_startVelocity);
}

float PlayerMovement::TopSpeed(float stepLength) const {
    float k = _useSkateFriction ? _skateFriction : _friction;
    if (k >= 1.0f) return engine::Mathf::kInfinity;
    // Solves v = k · (v + F·Δt), the speed at which friction removes what each step adds. A factor
    // of 1 or more has no such limit, hence the infinity above.
    return k * _force * stepLength / (1.0f - k);
}

void PlayerMovement::FixedUpdate() {
    if (_body) {
        engine::Vector2 v = _body->velocity();
        if (!_disableAcceleration) {
            v.x += _force * engine::Time::fixedDeltaTime();
            // Added before friction, so a horizontal boost of 10 contributes 9 at factor 0.9.
            v = v + _velocityBoost;
        }
        if (!_disableFriction) {
            v.x *= _useSkateFriction ? _skateFriction : _friction;
        }
        _body->SetVelocity(v);
    }
    _velocityBoost = engine::Vector2{0.0f, 0.0f};
}

void PlayerMovement::Describe(engine::TypeInfo<PlayerMovement>& t) {
    t.Field("_force", &PlayerMovement::_force)
        .Field("_friction", &PlayerMovement::_friction)
        .Field("_skateFriction", &PlayerMovement::_skateFriction)
        .Field("_startVelocity", &PlayerMovement::_startVelocity)
        .Method("BoostVelocity", &PlayerMovement::BoostVelocity);
}

DICHROMA_COMPONENT(PlayerMovement)
