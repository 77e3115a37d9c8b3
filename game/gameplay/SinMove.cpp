/*
 * Drives a cosine swing from the player's position instead of from time, so the object rests
 * whenever the player's x does. Start must run first, since LateUpdate measures from the position
 * it records.
 */
#include "game/gameplay/SinMove.h"

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

void SinMove::Setup(engine::Vector3 offset, float speed, float timingOffset) {
    _offset = offset;
    _speed = speed;
    _timingOffset = timingOffset;
}

void SinMove::Start() {
    _startPosition = transform().localPosition();
    if (MainGameParts* parts = MainGameParts::Instance()) _playerBody = parts->PlayerRigidbody2D();
}

void SinMove::LateUpdate() {
    // Without a body the distance is zero, leaving a fixed pose set by _timingOffset.
    const float playerX = _playerBody ? _playerBody->position().x : _startPosition.x;
    // With _speed 0.25 and no timing offset, 2 units of travel give cos(π) = −1, the opposite end
    // of the swing.
    const float a = std::cos((playerX - _startPosition.x) * 2.0f * engine::Mathf::kPI * _speed +
                             _timingOffset * engine::Mathf::kPI);
    transform().SetLocalPosition(_startPosition + _offset * a);
}

void SinMove::Describe(engine::TypeInfo<SinMove>& t) {
    t.Field("_offset", &SinMove::_offset).Field("_speed", &SinMove::_speed).Field("_timingOffset", &SinMove::_timingOffset);
}

DICHROMA_COMPONENT(SinMove)
