#pragma once
// InfoScreenManager: the credits and help screens, both reached from the settings and leading
// back to them (CreditsMenuManager, HelpMenuManager).
//
//   Start()              the menu move sound; selects `_firstSelected` (the back button)
//   BackButtonPressed()  nothing while a scene transition is pending (so a second press starts no
//                        second animation or sound); else trigger "MoveDown", the move sound and
//                        the transition to "SettingsNS" (at least kTransitionDuration game seconds)
//   OnCancel / Escape, pad B with nothing selected: back
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class GameObject;
template <class T> class TypeInfo;
}

class InfoScreenManager : public engine::Behaviour, public engine::ICancelHandler {
public:
    static constexpr const char* kMoveDownTrigger = "MoveDown";
    static constexpr float kTransitionDuration = 0.4f;  // game seconds

    static void Describe(engine::TypeInfo<InfoScreenManager>& t);

    bool ReceivesFrameCalls() const override { return true; }
    void Start() override;
    void Update() override;
    void OnCancel(engine::BaseEventData& e) override;

    void BackButtonPressed();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _firstSelected;
};

class CreditsMenuManager : public InfoScreenManager {
public:
    static void Describe(engine::TypeInfo<CreditsMenuManager>& t);
};

class HelpMenuManager : public InfoScreenManager {
public:
    static void Describe(engine::TypeInfo<HelpMenuManager>& t);
};
