/*
 * Relays each registered trigger's hit as the manager's own event with the same argument, so a
 * listener subscribes once here instead of to each trigger.
 */
#include "game/gameplay/TutorialTriggerManager.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/TutorialTrigger.h"

void TutorialTriggerManager::Describe(engine::TypeInfo<TutorialTriggerManager>&) {}

DICHROMA_COMPONENT(TutorialTriggerManager)

void TutorialTriggerManager::Register(TutorialTrigger& trigger) {
    trigger.TutorialTriggerWasHitByPlayerEvent.Add(this, &TutorialTriggerManager::TriggerWasHit);
}

void TutorialTriggerManager::TriggerWasHit(TutorialTrigger& trigger) { TutorialTriggerWasHitByPlayerEvent.Raise(trigger); }
