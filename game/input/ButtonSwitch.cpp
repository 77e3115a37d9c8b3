/*
 * Polls CheckGamepad each frame and puts the matching texture name on the UIImage that Start
 * looked up on the same object.
 */
#include "game/input/ButtonSwitch.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"
#include "game/input/CheckGamepad.h"

void ButtonSwitch::Describe(engine::TypeInfo<ButtonSwitch>& t) {
    t.Field("textureController", &ButtonSwitch::textureController)
        .Field("textureKeyboard", &ButtonSwitch::textureKeyboard);
}

DICHROMA_COMPONENT(ButtonSwitch)

void ButtonSwitch::Start() { _image = engine::Ref<engine::UIImage>(GetComponent<engine::UIImage>()); }

void ButtonSwitch::Update() {
    engine::UIImage* image = _image.Get();
    if (image == nullptr) return;
    // Both choices are members of the same type, so the reference binds to one of them without
    // copying a string.
    const std::string& wanted = CheckGamepad::IsAnyGamepad() ? textureController : textureKeyboard;
    if (image->texture != wanted) image->texture = wanted;  // assigning the same name would allocate
}
