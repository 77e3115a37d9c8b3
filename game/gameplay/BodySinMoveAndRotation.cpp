/*
 * Drives a body's position and tilt from one shared cosine, so both reach their extremes together.
 * Start captures the rest pose, and FixedUpdate picks player distance or level time as the input
 * and computes the pose from scratch each step.
 */
#include "game/gameplay/BodySinMoveAndRotation.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

void BodySinMoveAndRotation::Setup(engine::Vector3 offset, float rotationOffset, float speed, float timingOffset,
                                   bool usePlayerDistance) {
    _offset = offset;
    _rotationOffset = rotationOffset;
    _speed = speed;
    _timingOffset = timingOffset;
    _usePlayerDistance = usePlayerDistance;
}

void BodySinMoveAndRotation::Start() {
    _startPosition = transform().localPosition();
    _body = GetComponent<engine::Rigidbody2D>();
    // The tilt is added to this captured angle, so a platform placed at a slant swings around that
    // slant.
    if (_body) _startRotation = _body->rotation();
    if (MainGameParts* parts = MainGameParts::Instance()) _playerBody = parts->PlayerRigidbody2D();
}

void BodySinMoveAndRotation::FixedUpdate() {
    engine::Rigidbody2D* body = _body.Get();
    if (body == nullptr) return;
    float progress;
    if (_usePlayerDistance) {
        // Without a player body the progress stays 0, which freezes the platform at the pose given
        // by _timingOffset alone.
        progress = _playerBody ? _playerBody->position().x - _startPosition.x : 0.0f;
    } else {
        progress = engine::Time::timeSinceLevelLoad();
    }
    // In time mode with _speed 0.5 and _timingOffset 0, one second gives an angle of π and a = -1,
    // the far end of the swing; a _timingOffset of 0.5 starts the swing at its centre instead,
    // with a = 0.
    const float angle = _timingOffset * engine::Mathf::kPI + _speed * 2.0f * engine::Mathf::kPI * progress;
    const float a = std::cos(angle);
    body->MovePosition(engine::Vector2{_startPosition.x + a * _offset.x, _startPosition.y + a * _offset.y});
    body->MoveRotation(_startRotation + a * _rotationOffset);
}

void BodySinMoveAndRotation::Describe(engine::TypeInfo<BodySinMoveAndRotation>& t) {
    t.Field("_offset", &BodySinMoveAndRotation::_offset)
        .Field("_rotationOffset", &BodySinMoveAndRotation::_rotationOffset)
        .Field("_speed", &BodySinMoveAndRotation::_speed)
        .Field("_timingOffset", &BodySinMoveAndRotation::_timingOffset)
        .Field("_usePlayerDistance", &BodySinMoveAndRotation::_usePlayerDistance);
}

DICHROMA_COMPONENT(BodySinMoveAndRotation)
