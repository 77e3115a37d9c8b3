/*
 * Maps the player's horizontal distance from a pivot onto a blend between two local rotations.
 * Awake records the world x from which the pivot is derived, Start fetches the player's body, and
 * LateUpdate leaves the pose alone while there is no body.
 */
#include "game/gameplay/RotateByPlayerDistance.h"

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/MainGameParts.h"

void RotateByPlayerDistance::Setup(engine::Vector3 startRotation, engine::Vector3 endRotation, float startDistance,
                                   float distanceOffset, bool stopWhenPlayerIsOnTheRightSide) {
    _startRotation = startRotation;
    _endRotation = endRotation;
    _startDistance = startDistance;
    _distanceOffset = distanceOffset;
    _stopWhenPlayerIsOnTheRightSide = stopWhenPlayerIsOnTheRightSide;
    // Awake may already have applied an earlier _startRotation, so the pose is set again here.
    transform().SetLocalEulerAngles(_startRotation);
}

void RotateByPlayerDistance::Awake() {
    _x = transform().position().x;
    transform().SetLocalEulerAngles(_startRotation);
}

void RotateByPlayerDistance::Start() {
    if (MainGameParts* parts = MainGameParts::Instance()) _playerBody = parts->PlayerRigidbody2D();
}

void RotateByPlayerDistance::LateUpdate() {
    if (!_playerBody) return;
    const float playerX = _playerBody->position().x;
    const float pivot = _x - _distanceOffset;
    // Crossing the pivot snaps to the end pose and stops further updates, so walking back to the
    // left does not undo the turn.
    if (_stopWhenPlayerIsOnTheRightSide && playerX > pivot) {
        transform().SetLocalEulerAngles(_endRotation);
        SetEnabled(false);
        return;
    }
    // The negated test also catches NaN, besides zero and negative distances, before the division.
    if (!(_startDistance > 0.0f)) return;
    // With _x 10, _distanceOffset 0.5 and _startDistance 5 the pivot is 9.5, so a player at 7
    // gives t = 1 − 2.5 / 5 = 0.5.
    const float t = 1.0f - std::fabs(playerX - pivot) / _startDistance;
    if (t < 0.0f) return;
    const float factor = engine::Mathf::Clamp01(_rotationCurve.Evaluate(t));
    transform().SetLocalEulerAngles(_startRotation + (_endRotation - _startRotation) * factor);
}

void RotateByPlayerDistance::Describe(engine::TypeInfo<RotateByPlayerDistance>& t) {
    t.Field("_startRotation", &RotateByPlayerDistance::_startRotation)
        .Field("_endRotation", &RotateByPlayerDistance::_endRotation)
        .Field("_startDistance", &RotateByPlayerDistance::_startDistance)
        .Field("_distanceOffset", &RotateByPlayerDistance::_distanceOffset)
        .Field("_stopWhenPlayerIsOnTheRightSide", &RotateByPlayerDistance::_stopWhenPlayerIsOnTheRightSide)
        .Field("_rotationCurve", &RotateByPlayerDistance::_rotationCurve);
}

DICHROMA_COMPONENT(RotateByPlayerDistance)
