// TutorialScreen: one tutorial screen (a picture and its interface) that shows and hides through
// two show/hide animation objects.
//
//   SetShow(true)    activates both animation objects, then tells both to show (their "Show")
//   SetShow(false)   tells both to hide (their "Hide"); they deactivate themselves when hidden
//   Show()           the last value written; writing the current value does nothing
// Both objects are deactivated at creation. "Telling" calls the method of that name on every
// component of the object that registers one (a show/hide animation controller).
//
// Fields (scene data): `_ID`, `_tutorialAnimation`, `_tutorialUIAnimation` (objects), `_show`.
#pragma once

#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class TutorialScreen : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<TutorialScreen>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;

    bool Show() const { return _show; }
    void SetShow(bool show);

    std::string _ID;
    engine::Ref<engine::GameObject> _tutorialAnimation;
    engine::Ref<engine::GameObject> _tutorialUIAnimation;
    bool _show = false;
};
