#pragma once
// MainMenuCharacterController: poses the main menu's character, skating in red.
//
// At creation, on the Animator of its object or its children: bool "FloorGrounded" = true, float
// "SkateAngle" = 0.5, trigger "SwitchToSkating", then the animator advanced by 0 s; and the colour
// set to Red as an initial change (PlayerColor::SetColor).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

class PlayerColor;

namespace engine {
template <class T> class TypeInfo;
}

class MainMenuCharacterController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<MainMenuCharacterController>& t);
    void SetPlayerColor(PlayerColor* color) { _playerColor = color; }
    void Awake() override;

private:
    engine::Ref<PlayerColor> _playerColor;
};
