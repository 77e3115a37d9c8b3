/*
 * Places a body on a line as a pure function of the player's x: Start captures the centre and the
 * two bodies, and FixedUpdate computes the position afresh each step, so no error builds up and a
 * player who stands still stops the platform.
 */
#include "game/gameplay/BodySinMove.h"

#include <cmath>

#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

void BodySinMove::Setup(engine::Vector3 offset, float speed, float timingOffset) {
    _offset = offset;
    _speed = speed;
    _timingOffset = timingOffset;
}

void BodySinMove::Start() {
    _startPosition = transform().localPosition();
    _body = GetComponent<engine::Rigidbody2D>();
    if (MainGameParts* parts = MainGameParts::Instance()) _playerBody = parts->PlayerRigidbody2D();
}

void BodySinMove::FixedUpdate() {
    engine::Rigidbody2D* body = _body.Get();
    if (body == nullptr) return;
    const float playerX = _playerBody ? _playerBody->position().x : _startPosition.x;
    // With _speed 0.25 and _timingOffset 0, a player 2 units past the start gives cos(π) = -1,
    // which puts the body at start - _offset; at the start itself it sits at start + _offset.
    const float a = std::cos((playerX - _startPosition.x) * 2.0f * engine::Mathf::kPI * _speed +
                             _timingOffset * engine::Mathf::kPI);
    body->MovePosition(engine::Vector2{_startPosition.x + a * _offset.x, _startPosition.y + a * _offset.y});
}

void BodySinMove::Describe(engine::TypeInfo<BodySinMove>& t) {
    t.Field("_offset", &BodySinMove::_offset)
        .Field("_speed", &BodySinMove::_speed)
        .Field("_timingOffset", &BodySinMove::_timingOffset);
}

DICHROMA_COMPONENT(BodySinMove)
