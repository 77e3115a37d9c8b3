#pragma once
// PulsingSelectableHighlight: enlarges its element while it is selected (controller and keyboard
// navigation): scale (1.5, 1.5, 1) on OnSelect, (1, 1, 1) on OnDeselect. The selection layer
// calls the two methods (registered by name).
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class PulsingSelectableHighlight : public engine::Behaviour {
public:
    static constexpr float kSelectedScale = 1.5f;

    static void Describe(engine::TypeInfo<PulsingSelectableHighlight>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void OnSelect();
    void OnDeselect();
};
