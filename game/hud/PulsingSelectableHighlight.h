#pragma once
// PulsingSelectableHighlight: enlarges its element while it is selected (controller and keyboard
// navigation): scale (1.5, 1.5, 1) on OnSelect, (1, 1, 1) on OnDeselect. The event system calls
// them when its object is selected and deselected; they are also registered by name.
#include "engine/base/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
template <class T> class TypeInfo;
}

class PulsingSelectableHighlight : public engine::Behaviour,
                                   public engine::ISelectHandler,
                                   public engine::IDeselectHandler {
public:
    static constexpr float kSelectedScale = 1.5f;

    static void Describe(engine::TypeInfo<PulsingSelectableHighlight>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void OnSelect();
    void OnDeselect();
    void OnSelect(engine::BaseEventData&) override { OnSelect(); }
    void OnDeselect(engine::BaseEventData&) override { OnDeselect(); }
};
