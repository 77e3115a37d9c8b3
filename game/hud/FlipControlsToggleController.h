#pragma once
// FlipControlsToggleController: the settings' flip-controls toggle (jump and switch swapped).
//
//   Start()                  the toggle shows LocalSettings.FlipControls (without running its change)
//   ToggleValueHasChanged()  bound to the toggle's change in the scene data: the setting takes
//                            the toggle's state
// BatterySaverToggleController: the battery saver's toggle, which does nothing in this edition
// (the component exists for scene data; the screen does not show it).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Toggle;
class UIText;
template <class T> class TypeInfo;
}

class FlipControlsToggleController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FlipControlsToggleController>& t);
    void Start() override;
    void ToggleValueHasChanged();

    engine::Ref<engine::Toggle> _toggle;
};

class BatterySaverToggleController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<BatterySaverToggleController>& t);

    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::UIText> _text;
};
