#pragma once
// SpeedUpPickup: a boost pickup (bolt, skate or slow time) in a level.
//
// At its first frame it registers with the scene's SpeedUpPickupManager, which shows it only
// once the player has earned NumberOfObjectivesToUnlockThis() of the level's objectives. The
// first thing to enter its trigger takes it: SpeedUpWasPickedUpEvent(type) is raised once and
// the object is removed 1.5 s later (game time). Which layers can reach it is a physics setting.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {
template <class T> class TypeInfo;
}

class SpeedUpPickup : public engine::Behaviour {
public:
    enum class SpeedUpPickupTypeEnum : int32_t {
        Undefined = 0,
        Bolt = 1,
        Skate = 2,
        SlowTime = 3,
    };

    static constexpr float kRemoveDelay = 1.5f;

    static void Describe(engine::TypeInfo<SpeedUpPickup>& t);

    int NumberOfObjectivesToUnlockThis() const { return _numberOfObjectivesToUnlockThis; }
    SpeedUpPickupTypeEnum SpeedUpPickupType() const { return _speedUpPickupType; }
    bool PickedUp() const { return _pickedUp; }
    // Scene-data setters for code-built levels.
    void Setup(SpeedUpPickupTypeEnum type, int numberOfObjectivesToUnlockThis);

    engine::Event<void(SpeedUpPickupTypeEnum)> SpeedUpWasPickedUpEvent;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int _numberOfObjectivesToUnlockThis = 0;
    SpeedUpPickupTypeEnum _speedUpPickupType = SpeedUpPickupTypeEnum::Bolt;
    bool _pickedUp = false;
};
