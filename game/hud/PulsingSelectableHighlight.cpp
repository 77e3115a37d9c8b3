/*
 * Scales an element up while it is selected and back when it is not. Both scales are absolute, so
 * repeated selects do not add up.
 */
#include "game/hud/PulsingSelectableHighlight.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void PulsingSelectableHighlight::Describe(engine::TypeInfo<PulsingSelectableHighlight>& t) {
    // The casts pick the overloads without arguments; the bare names would be ambiguous.
    t.Method("OnSelect", static_cast<void (PulsingSelectableHighlight::*)()>(&PulsingSelectableHighlight::OnSelect))
        .Method("OnDeselect", static_cast<void (PulsingSelectableHighlight::*)()>(&PulsingSelectableHighlight::OnDeselect));
}

DICHROMA_COMPONENT(PulsingSelectableHighlight)

void PulsingSelectableHighlight::OnSelect() {
    transform().SetLocalScale(engine::Vector3(kSelectedScale, kSelectedScale, 1.0f));
}

void PulsingSelectableHighlight::OnDeselect() { transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f)); }
