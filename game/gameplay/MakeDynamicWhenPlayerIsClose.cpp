/*
 * Holds a body still as kinematic, lets it fall when the player comes within range, and later
 * freezes it again. Start records the body's x and finds the player. FixedUpdate then goes one way
 * through two stages told apart by _triggered, and disabling the component ends the work.
 */
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"

#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

void MakeDynamicWhenPlayerIsClose::Setup(engine::Rigidbody2D* body, float triggerDistance, float disableDistance) {
    _body = body;
    _triggerDistance = triggerDistance;
    _disableDistance = disableDistance;
}

void MakeDynamicWhenPlayerIsClose::Start() {
    if (!_body) _body = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = _body.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // Both distances are measured from this starting x, so later movement of the body does not
        // shift them.
        _posX = body->position().x;
    }
    if (MainGameParts* parts = MainGameParts::Instance()) _playerBody = parts->PlayerRigidbody2D();
}

void MakeDynamicWhenPlayerIsClose::FixedUpdate() {
    engine::Rigidbody2D* body = _body.Get();
    engine::Rigidbody2D* player = _playerBody.Get();
    if (body == nullptr || player == nullptr) return;
    const engine::Vector2 p = player->position();
    // With the default distances and _posX = 20, the fall starts at player x 15 and the freeze
    // comes at x 25. A step makes one change at most, so a player first seen at x 30 still gives
    // one dynamic step before the freeze.
    if (_triggered && (p.y < kPlayerFellBelowY || p.x >= _posX + _disableDistance)) {
        // A kinematic body keeps its velocity: stop it so it stays where it is.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity(engine::Vector2{0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        SetEnabled(false);
    } else if (!_triggered && p.x >= _posX - _triggerDistance) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
        _triggered = true;
    }
}

void MakeDynamicWhenPlayerIsClose::Describe(engine::TypeInfo<MakeDynamicWhenPlayerIsClose>& t) {
    t.Field("_body", &MakeDynamicWhenPlayerIsClose::_body)
        .Field("_triggerDistance", &MakeDynamicWhenPlayerIsClose::_triggerDistance)
        .Field("_disableDistance", &MakeDynamicWhenPlayerIsClose::_disableDistance);
}

DICHROMA_COMPONENT(MakeDynamicWhenPlayerIsClose)
