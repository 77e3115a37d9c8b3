// TutorialTriggerManager: one place to hear every tutorial trigger of the scene:
// TutorialTriggerWasHitByPlayerEvent is raised with the trigger when the player enters a
// registered trigger (triggers register themselves at their first frame).
#pragma once

#include "engine/base/Event.h"
#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
}

class TutorialTrigger;

class TutorialTriggerManager : public Singleton<TutorialTriggerManager> {
public:
    static void Describe(engine::TypeInfo<TutorialTriggerManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Register(TutorialTrigger& trigger);
    void TriggerWasHit(TutorialTrigger& trigger);

    engine::Event<void(TutorialTrigger&)> TutorialTriggerWasHitByPlayerEvent;
};
