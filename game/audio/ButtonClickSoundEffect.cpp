/*
 * Hooks a click sound onto the Button of the same object by appending a persistent call to its
 * click actions. The call names its target method by string, and that method asks the menu sound
 * manager to play.
 */
#include "game/audio/ButtonClickSoundEffect.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "game/audio/MenuSoundManager.h"

void ButtonClickSoundEffect::Describe(engine::TypeInfo<ButtonClickSoundEffect>& t) {
    // This name must stay equal to the one Start stores in the call.
    t.Method("ButtonWasClicked", &ButtonClickSoundEffect::ButtonWasClicked);
}
DICHROMA_COMPONENT(ButtonClickSoundEffect)

void ButtonClickSoundEffect::Start() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("ButtonClickSoundEffect on '{}': no Button on this object, so no click sound",
                             gameObject().name);
        return;
    }
    engine::PersistentCall call;
    call.target = engine::Ref<engine::Object>(this);
    call.method = "ButtonWasClicked";
    // Appended after the calls already there, so those are kept.
    button->onClick.calls.push_back(std::move(call));
    // The manager loads its clips when made: make it now, not in the middle of play at the first click.
    MenuSoundManager::TouchInstance();
}

void ButtonClickSoundEffect::ButtonWasClicked() {
    // Without a manager the click is simply silent.
    if (MenuSoundManager* manager = MenuSoundManager::Instance()) manager->PlayButtonClick();
}
