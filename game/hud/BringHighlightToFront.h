#pragma once
// BringHighlightToFront: draws a control over its neighbours while it is highlighted or pressed
// (cards in a row that grow when pointed at). Every frame (real time) it reads the state of the
// control on its own object, the state its animation state machine is driven to by the
// control's triggers ("Highlighted", "Pressed" ...). When that state becomes Highlighted or
// Pressed, it moves its object one place later among its siblings, once; when the state is
// neither, it re-arms. Without a control on the object it does nothing.
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class BringHighlightToFront : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<BringHighlightToFront>& t);

    void Update() override;

private:
    bool _broughtToFront = false;
};
