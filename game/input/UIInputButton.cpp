/*
 * Turns pointer presses on a screen button into press and release calls on InputManager for the
 * action set in the scene, so game code can read the button as input state.
 */
#include "game/input/UIInputButton.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/RunEvents.h"
#include "game/input/InputManager.h"

DICHROMA_ENUM(InputActionType, {"UpArrow", InputActionType::UpArrow}, {"LeftArrow", InputActionType::LeftArrow},
              {"Escape", InputActionType::Escape})

void UIInputButton::Describe(engine::TypeInfo<UIInputButton>& t) { t.Field("action", &UIInputButton::action); }

DICHROMA_COMPONENT(UIInputButton)

void UIInputButton::OnPointerDown(engine::PointerEventData& e) {
    engine::Log::Info("down");
    InputManager::ActionPress(action);
    // The pause button is recognised by its object's name, not by `action`, so renaming that
    // object stops the notification.
    if (gameObject().name == kPauseObjectName) engine::ChannelService::NotifyScreenChange(kPauseScreen);
    if (engine::RunEventsEnabled()) engine::EmitRunEvent("click", {{"name", gameObject().name}});
    e.Use();
}

void UIInputButton::OnPointerUp(engine::PointerEventData& e) {
    engine::Log::Info("down up");
    InputManager::ActionRelease(action);
    e.Use();
}
