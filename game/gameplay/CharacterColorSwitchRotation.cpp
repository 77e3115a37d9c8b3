/*
 * Spins the model by easing its yaw toward a target that each colour change flips to the other end
 * of the circle. The event handler only moves the target; Update does the turning.
 */
#include "game/gameplay/CharacterColorSwitchRotation.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/PlayerColor.h"

void CharacterColorSwitchRotation::Awake() {
    if (_playerColor) _playerColor->PlayerColorDidChangeEvent.Add(this, &CharacterColorSwitchRotation::OnPlayerColorDidChange);
}

void CharacterColorSwitchRotation::OnDestroy() {
    if (_playerColor) {
        _playerColor->PlayerColorDidChangeEvent.Remove(this, &CharacterColorSwitchRotation::OnPlayerColorDidChange);
    }
}

void CharacterColorSwitchRotation::SetPlayerColor(PlayerColor* playerColor) {
    // Before Awake the subscription is made there.
    if (awakeCalled()) OnDestroy();
    _playerColor = playerColor;
    if (awakeCalled()) Awake();
}

void CharacterColorSwitchRotation::OnPlayerColorDidChange(TessilColor, bool) {
    // The target runs 0, 359.9, 0.1, 359.9 and so on. The ends are nearly the same heading but far
    // apart as numbers, and the plain Lerp in Update crosses that whole gap, which makes the
    // visible turn.
    _targetRotationY = _targetRotationY < 180.0f ? 359.9f : 0.1f;
}

void CharacterColorSwitchRotation::Update() {
    engine::Vector3 euler = transform().localEulerAngles();
    // At 60 frames per second and the default _smooth of 8, each frame covers about 13% of the
    // remaining angle, so the turn starts fast and settles slowly.
    euler.y = engine::Mathf::Lerp(euler.y, _targetRotationY, engine::Time::deltaTime() * _smooth);
    transform().SetLocalEulerAngles(euler);
}

void CharacterColorSwitchRotation::Describe(engine::TypeInfo<CharacterColorSwitchRotation>& t) {
    t.Field("_playerColor", &CharacterColorSwitchRotation::_playerColor)
        .Field("_smooth", &CharacterColorSwitchRotation::_smooth);
}

DICHROMA_COMPONENT(CharacterColorSwitchRotation)
