#pragma once
// Crystal: one collectible crystal of a level.
//
// The pickup itself (trigger, animation, removal) is AnimatedPickup's; this type registers with
// the scene's CrystalManager (if there is one) and raises CrystalWasPickedUpEvent when picked up.
#include "engine/base/Event.h"
#include "game/gameplay/AnimatedPickup.h"

class Crystal : public AnimatedPickup {
public:
    static void Describe(engine::TypeInfo<Crystal>& t);

    engine::Event<void()> CrystalWasPickedUpEvent;

protected:
    void RegisterWithManager() override;
    void PickedUp() override { CrystalWasPickedUpEvent.Raise(); }
};
