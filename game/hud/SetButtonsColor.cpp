/*
 * Applies one configured colour to the texts and images beneath a container's children in a single
 * pass during Awake, so elements created under it later keep their own colour.
 */
#include "game/hud/SetButtonsColor.h"

#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

void SetButtonsColor::Describe(engine::TypeInfo<SetButtonsColor>& t) {
    t.Field("_buttonsContainer", &SetButtonsColor::_buttonsContainer).Field("_colorObject", &SetButtonsColor::_colorObject);
}

DICHROMA_COMPONENT(SetButtonsColor)

void SetButtonsColor::Awake() {
    engine::GameObject* container = _buttonsContainer.Get();
    if (!container) container = &gameObject();
    std::vector<engine::UIText*> texts;
    std::vector<engine::UIImage*> images;
    engine::Transform& parent = container->transform();
    // The search begins at the container's children, so a text or image on the container object
    // itself is left as it was.
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i)->gameObject();
        child.GetComponentsInChildren(texts, true);
        for (engine::UIText* text : texts) text->color = _colorObject.color;
        child.GetComponentsInChildren(images, true);
        for (engine::UIImage* image : images) image->color = _colorObject.color;
    }
}
