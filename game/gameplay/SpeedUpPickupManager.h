#pragma once
// SpeedUpPickupManager: shows the level's boost pickups by the objectives earned and relays
// their pickups (one per level scene).
//
//   Register(pickup)                  listen to it and show it exactly when
//                                     NumberOfFinishedObjectives >= its unlock count
//   SetNumberOfFinishedObjectives(n)  set once by the level run (3 under the show-all switch);
//                                     applies the same test to every registered pickup, so the
//                                     order of registering and setting does not matter
//   SpeedUpWasPickedUpEvent(type)     any registered pickup was taken
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "game/core/Singleton.h"
#include "game/gameplay/SpeedUpPickup.h"

namespace engine {
template <class T> class TypeInfo;
}

class SpeedUpPickupManager : public Singleton<SpeedUpPickupManager> {
public:
    static void Describe(engine::TypeInfo<SpeedUpPickupManager>& t);

    void Register(SpeedUpPickup& pickup);
    void SetNumberOfFinishedObjectives(int number);

    engine::Event<void(SpeedUpPickup::SpeedUpPickupTypeEnum)> SpeedUpWasPickedUpEvent;

private:
    void ApplyVisibility(SpeedUpPickup& pickup) const;
    void OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum type);

    std::vector<engine::Ref<SpeedUpPickup>> _speedUpPickups;
    int _numberOfFinishedObjectives = 0;
};
