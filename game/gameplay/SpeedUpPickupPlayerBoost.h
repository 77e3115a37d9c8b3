#pragma once
// SpeedUpPickupPlayerBoost: what the boost pickups do to the player.
//
//   Bolt      a push of _boost (4) at the next physics step (PlayerMovement::BoostVelocity)
//   Skate     a push of _skatePickupBoost (3) and _skatingDuration (3 s, game time) on the skate
//             friction 0.99 instead of 0.9; SkatingDidStartEvent / SkatingDidFinishEvent
//   SlowTime  the time scale eased to _slowTimeScale (0.5) for _slowTimeDuration (20 s of game
//             time, 40 s of real time); SlowMotionDidStartEvent / SlowMotionDidFinishEvent
// Every pickup runs its own timer: a second pickup of a kind does not extend the first; the
// first timer to end switches the effect off, each later one switches it off again and raises
// the finish event again. Subscribes to the scene's SpeedUpPickupManager at its first frame.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/gameplay/SpeedUpPickup.h"

class PlayerMovement;
class SpeedUpPickupManager;

namespace engine {
template <class T> class TypeInfo;
}

class SpeedUpPickupPlayerBoost : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SpeedUpPickupPlayerBoost>& t);

    bool Skating() const { return _skating; }
    bool SlowMotion() const { return _slowMotion; }
    float SkatingDuration() const { return _skatingDuration; }
    float SlowTimeDuration() const { return _slowTimeDuration; }

    // A pickup of this type was taken (the manager's event lands here).
    void OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum type);

    engine::Event<void()> SkatingDidStartEvent;
    engine::Event<void()> SkatingDidFinishEvent;
    engine::Event<void()> SlowMotionDidStartEvent;
    engine::Event<void()> SlowMotionDidFinishEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence SkatingTimer();
    engine::Sequence SlowMotionTimer();

    engine::Ref<PlayerMovement> _playerMovement;
    float _boost = 4.0f;
    float _skatePickupBoost = 3.0f;
    float _skatingDuration = 3.0f;
    float _slowTimeScale = 0.5f;
    float _slowTimeDuration = 20.0f;
    bool _skating = false;
    bool _slowMotion = false;
    engine::Ref<SpeedUpPickupManager> _manager;
};
