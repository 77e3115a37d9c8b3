#pragma once
// ExtraStar: the level's extra star (at most one counts per level).
//
// The pickup itself (trigger, animation, removal) is AnimatedPickup's; this type registers with
// the scene's ExtraStarManager (if there is one) and raises ExtraStarWasPickedUpEvent when picked up.
#include "engine/base/Event.h"
#include "game/gameplay/AnimatedPickup.h"

class ExtraStar : public AnimatedPickup {
public:
    static void Describe(engine::TypeInfo<ExtraStar>& t);

    engine::Event<void()> ExtraStarWasPickedUpEvent;

protected:
    void RegisterWithManager() override;
    void PickedUp() override { ExtraStarWasPickedUpEvent.Raise(); }
};
