#pragma once
// PauseObjective: one objective row of the pause menu (coins, crystals, no colour switch, extra
// star): a check mark, a detail text and a lock.
//
//   SetCompleted(b)       shows or hides the check mark
//   SetObjectiveText(s)   "" hides the detail text; any other text shows it and sets it
//   SetLocked(b)          shows or hides the lock
// Shown and hidden mean the element component is enabled or not (the row's layout stays).
//
// Fields (scene data): `_checkmarkImage`, `_detailText`, `_lockImage`.
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class UIImage;
class UIText;
}

class PauseObjective : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PauseObjective>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void SetCompleted(bool completed);
    void SetObjectiveText(std::string_view text);
    void SetLocked(bool locked);

    engine::Ref<engine::UIImage> _checkmarkImage;
    engine::Ref<engine::UIText> _detailText;
    engine::Ref<engine::UIImage> _lockImage;
};
