/*
 * Turns the manager's pickup events into effects on the player and on the time scale. Start
 * subscribes and OnDestroy unsubscribes. For the timed kinds the handler switches the effect on,
 * raises the start event and launches a sequence that waits, switches it off and raises the finish
 * event.
 */
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/TimeManager.h"

using Type = SpeedUpPickup::SpeedUpPickupTypeEnum;

void SpeedUpPickupPlayerBoost::Awake() {
    // A reference already assigned wins; otherwise the component on the same object is used.
    if (!_playerMovement) _playerMovement = GetComponent<PlayerMovement>();
}

void SpeedUpPickupPlayerBoost::Start() {
    // The manager is kept so that OnDestroy unsubscribes from the same instance, provided it still
    // exists.
    _manager = SpeedUpPickupManager::Instance();
    if (_manager) _manager->SpeedUpWasPickedUpEvent.Add(this, &SpeedUpPickupPlayerBoost::OnSpeedUpWasPickedUp);
}

void SpeedUpPickupPlayerBoost::OnDestroy() {
    if (_manager) _manager->SpeedUpWasPickedUpEvent.Remove(this, &SpeedUpPickupPlayerBoost::OnSpeedUpWasPickedUp);
}

void SpeedUpPickupPlayerBoost::OnSpeedUpWasPickedUp(Type type) {
    switch (type) {
        case Type::Bolt:
            if (_playerMovement) _playerMovement->BoostVelocity(engine::Vector2{_boost, 0.0f});
            break;
        case Type::Skate:
            // Only the push and the friction need the movement component; the flag, events and
            // timer run without it.
            if (_playerMovement) {
                _playerMovement->BoostVelocity(engine::Vector2{_skatePickupBoost, 0.0f});
                _playerMovement->SetUseSkateFriction(true);
            }
            // The flag changes before the event is raised, so listeners already read the new state
            // from Skating().
            _skating = true;
            SkatingDidStartEvent.Raise();
            StartSequence(SkatingTimer(), "SkatingTimer");
            break;
        case Type::SlowTime:
            _slowMotion = true;
            if (TimeManager* time = TimeManager::Instance()) time->TweenToTimeScale(_slowTimeScale);
            SlowMotionDidStartEvent.Raise();
            StartSequence(SlowMotionTimer(), "SlowMotionTimer");
            break;
        case Type::Undefined:
            break;
    }
}

engine::Sequence SpeedUpPickupPlayerBoost::SkatingTimer() {
    // Skates taken at 0 s and 2 s end at 3 s and 5 s; normal friction returns at 3 s, 1 s after
    // the second was taken.
    co_await engine::WaitForSeconds{_skatingDuration};
    // The reference is tested again because the component may have gone during the wait.
    if (_playerMovement) _playerMovement->SetUseSkateFriction(false);
    _skating = false;
    SkatingDidFinishEvent.Raise();
}

engine::Sequence SpeedUpPickupPlayerBoost::SlowMotionTimer() {
    co_await engine::WaitForSeconds{_slowTimeDuration};
    _slowMotion = false;
    // The scale returns to a fixed 1, not to whatever it was before the pickup.
    if (TimeManager* time = TimeManager::Instance()) time->TweenToTimeScale(1.0f);
    SlowMotionDidFinishEvent.Raise();
}

void SpeedUpPickupPlayerBoost::Describe(engine::TypeInfo<SpeedUpPickupPlayerBoost>& t) {
    t.Field("_playerMovement", &SpeedUpPickupPlayerBoost::_playerMovement)
        .Field("_boost", &SpeedUpPickupPlayerBoost::_boost)
        .Field("_skatePickupBoost", &SpeedUpPickupPlayerBoost::_skatePickupBoost)
        .Field("_skatingDuration", &SpeedUpPickupPlayerBoost::_skatingDuration)
        .Field("_slowTimeScale", &SpeedUpPickupPlayerBoost::_slowTimeScale)
        .Field("_slowTimeDuration", &SpeedUpPickupPlayerBoost::_slowTimeDuration);
}

DICHROMA_COMPONENT(SpeedUpPickupPlayerBoost)
