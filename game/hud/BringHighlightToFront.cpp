/*
 * Polls the control's selection state and uses `_broughtToFront` as a latch, so the object moves
 * once per highlight. Going from Highlighted to Pressed keeps the latch set and causes no second
 * move.
 */
#include "game/hud/BringHighlightToFront.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Selectable.h"

void BringHighlightToFront::Describe(engine::TypeInfo<BringHighlightToFront>&) {}

DICHROMA_COMPONENT(BringHighlightToFront)

void BringHighlightToFront::Update() {
    const engine::Selectable* control = GetComponent<engine::Selectable>();
    if (control == nullptr) return;
    const engine::SelectionState state = control->currentSelectionState();
    const bool raised = state == engine::SelectionState::Highlighted || state == engine::SelectionState::Pressed;
    if (!raised) {
        _broughtToFront = false;
        return;
    }
    if (_broughtToFront) return;
    _broughtToFront = true;
    engine::Transform& t = transform();
    // From index 2 the object goes to 3; leaving the highlight does not move it back.
    t.SetSiblingIndex(t.GetSiblingIndex() + 1);
}
