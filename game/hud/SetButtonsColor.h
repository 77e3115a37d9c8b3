#pragma once
// SetButtonsColor: gives every text and image under each child of a buttons container the colour
// of a ColorObject, at creation (inactive objects included), so a screen's buttons are restyled
// in one place.
//
// Fields (scene data): `_buttonsContainer` (empty: this object), `_colorObject`.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/hud/ColorObject.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class SetButtonsColor : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SetButtonsColor>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;

    engine::Ref<engine::GameObject> _buttonsContainer;
    ColorObject _colorObject;
};
