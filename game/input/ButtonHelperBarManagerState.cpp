/*
 * Keeps one flag per hint button in a single shared object and raises UpdateStateHandler so that
 * listeners know when to read the flags again.
 */
#include "game/input/ButtonHelperBarManagerState.h"

#include "engine/data/Reflection.h"

void ButtonHelperBarManagerState::Describe(engine::TypeInfo<ButtonHelperBarManagerState>&) {}

DICHROMA_DESCRIBED(ButtonHelperBarManagerState)

ButtonHelperBarManagerState* ButtonHelperBarManagerState::Shared() {
    static ButtonHelperBarManagerState shared;
    return &shared;
}

void ButtonHelperBarManagerState::SetActive(Buttons button, bool active) {
    const int i = static_cast<int>(button);
    if (static_cast<int>(buttonsState.size()) != kButtonsCount) buttonsState.assign(kButtonsCount, false);
    if (i >= 0 && i < kButtonsCount) buttonsState[static_cast<size_t>(i)] = active;
    // Raised even when the index was out of range or the flag kept its value, so handlers must
    // tolerate calls that change nothing.
    UpdateStateHandler.Raise();
}

bool ButtonHelperBarManagerState::GetActive(Buttons button) const {
    const int i = static_cast<int>(button);
    // Checked against the real length, so a short vector reads as false.
    return i >= 0 && i < static_cast<int>(buttonsState.size()) && buttonsState[static_cast<size_t>(i)];
}

void ButtonHelperBarManagerState::DeactiveAll() {
    for (size_t i = 0; i < buttonsState.size(); ++i) buttonsState[i] = false;
}

void ButtonHelperBarManagerState::UpdateState() { UpdateStateHandler.Raise(); }
