#pragma once
// CharacterColorSwitchRotation: one turn of the character model about the vertical axis on every
// colour change, in alternating directions.
//
// On each change the target yaw flips between 359.9° and 0.1°; every frame the model's yaw
// moves toward it by linear interpolation with factor dt × _smooth (pitch and roll kept).
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/gameplay/TessilColor.h"

class PlayerColor;

namespace engine {
template <class T> class TypeInfo;
}

class CharacterColorSwitchRotation : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CharacterColorSwitchRotation>& t);

    float TargetRotationY() const { return _targetRotationY; }
    void SetPlayerColor(PlayerColor* playerColor);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);

    engine::Ref<PlayerColor> _playerColor;
    float _smooth = 8.0f;
    float _targetRotationY = 0.0f;
};
