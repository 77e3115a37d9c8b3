/*
 * Switches the parts of one objective row on and off. The three setters are independent and keep
 * no state of their own, and each does nothing when its element is not set, so a row can do
 * without a lock or a detail text.
 */
#include "game/hud/PauseObjective.h"

#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

void PauseObjective::Describe(engine::TypeInfo<PauseObjective>& t) {
    t.Field("_checkmarkImage", &PauseObjective::_checkmarkImage)
        .Field("_detailText", &PauseObjective::_detailText)
        .Field("_lockImage", &PauseObjective::_lockImage);
}

DICHROMA_COMPONENT(PauseObjective)

void PauseObjective::SetCompleted(bool completed) {
    if (engine::UIImage* image = _checkmarkImage.Get()) image->SetEnabled(completed);
}

void PauseObjective::SetObjectiveText(std::string_view text) {
    engine::UIText* detail = _detailText.Get();
    if (!detail) return;
    // Empty text only disables the element; its old text stays until a non-empty one replaces it.
    if (text.empty()) {
        detail->SetEnabled(false);
        return;
    }
    detail->SetEnabled(true);
    detail->SetText(text);
}

void PauseObjective::SetLocked(bool locked) {
    if (engine::UIImage* image = _lockImage.Get()) image->SetEnabled(locked);
}
