/*
 * Switches registered pickups on or off by one objective count and forwards their events through
 * its own, so a listener needs a single subscription instead of one per pickup.
 */
#include "game/gameplay/SpeedUpPickupManager.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

void SpeedUpPickupManager::ApplyVisibility(SpeedUpPickup& pickup) const {
    // With 1 objective finished, pickups needing 0 or 1 are active and one needing 2 is not.
    pickup.gameObject().SetActive(_numberOfFinishedObjectives >= pickup.NumberOfObjectivesToUnlockThis());
}

void SpeedUpPickupManager::Register(SpeedUpPickup& pickup) {
    pickup.SpeedUpWasPickedUpEvent.Add(this, &SpeedUpPickupManager::OnSpeedUpWasPickedUp);
    _speedUpPickups.emplace_back(&pickup);
    ApplyVisibility(pickup);
}

void SpeedUpPickupManager::SetNumberOfFinishedObjectives(int number) {
    _numberOfFinishedObjectives = number;
    for (const engine::Ref<SpeedUpPickup>& pickup : _speedUpPickups) {
        // Entries are not removed from the list when a pickup is destroyed, hence the check.
        if (pickup) ApplyVisibility(*pickup);
    }
}

void SpeedUpPickupManager::OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum type) {
    SpeedUpWasPickedUpEvent.Raise(type);
}

void SpeedUpPickupManager::Describe(engine::TypeInfo<SpeedUpPickupManager>&) {}

DICHROMA_COMPONENT(SpeedUpPickupManager)
