// UIInputButton: a screen button that feeds the on-screen input state (InputManager) from pointer
// presses: the on-screen jump, switch, pause and back buttons.
//
//   pointer down  logs "down"; InputManager::ActionPress(action); a button whose object is named
//                 "pause" also tells the host application's channel NotifyScreenChange(4)
//   pointer up    logs "down up"; InputManager::ActionRelease(action)
// Its object needs a hit area (a UIImage, or an invisible Touchable) for the pointer to find it.
// With --events a press is also a "click" event with the object's name.
//
// Fields (scene data): `action` ("UpArrow" jump, "LeftArrow" switch, "Escape" back and pause).
#pragma once

#include "engine/base/Component.h"
#include "engine/ui/EventHandlers.h"
#include "game/input/InputActionType.h"

namespace engine {
template <class T> class TypeInfo;
}

class UIInputButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr const char* kPauseObjectName = "pause";
    static constexpr int kPauseScreen = 4;

    static void Describe(engine::TypeInfo<UIInputButton>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    InputActionType action = InputActionType::UpArrow;
};
