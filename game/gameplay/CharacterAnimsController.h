#pragma once
// CharacterAnimsController: feeds the character's animator from the player's motion.
//
// Every frame:
//   "CeilingHit"    grounded and the ground normal is more than 120° from straight up
//   "FloorGrounded" grounded and the ground normal is less than 46° from straight up
//   "SkateAngle"    smoothed toward clamp01(angle / ±90 + 0.5) on floors (−90 unless the normal
//                   leans left, i.e. an uphill surface), toward 0.5 in the air; factor 6 × dt
//   "JumpParam"     clamp01(−smoothedVerticalVelocity × _jumpParamScale + 0.5):
//                   0.5 at rest, toward 0 rising, toward 1 falling
//   "RunningSpeed"  horizontal velocity / _normalXVelocity clamped to [0.05, 1.5]
//   "Jump"          true for exactly the frame in which a jump was reported
// Skating start/finish switch the anim type: the skateboard model shows or hides and the
// trigger "SwitchToSkating" / "SwitchToRunning" fires (setting the current type does nothing).
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"

class GroundedCheck;
class PlayerJump;
class SpeedUpPickupPlayerBoost;

namespace engine {
class Animator;
class GameObject;
template <class T> class TypeInfo;
}

class CharacterAnimsController : public engine::Behaviour {
public:
    enum class CharacterAnimTypeEnum : int32_t {
        Undefined = 0,
        Running = 1,
        Skating = 2,
    };

    static void Describe(engine::TypeInfo<CharacterAnimsController>& t);

    CharacterAnimTypeEnum CharacterAnimType() const { return _characterAnimType; }

    // Scene-data setters for code-built players.
    void SetReferences(GroundedCheck* groundCheck, PlayerJump* playerJump, engine::Rigidbody2D* playerBody,
                       SpeedUpPickupPlayerBoost* speedUpPickupPlayerBoost, engine::GameObject* skateboard);

    // Skating notifications of the skate boost (subscribed while enabled).
    void OnSkatingDidStart();
    void OnSkatingDidFinish();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SetCharacterAnimType(CharacterAnimTypeEnum type);
    void OnPlayerDidJump(int jumpCount);

    engine::Ref<GroundedCheck> _groundCheck;
    engine::Ref<PlayerJump> _playerJump;
    engine::Ref<engine::Rigidbody2D> _playerBody;
    engine::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    float _jumpParamScale = 0.2f;
    float _velocitySmooth = 2.0f;
    float _normalXVelocity = 4.0f;
    engine::Ref<engine::GameObject> _skateboard;
    engine::Ref<engine::Animator> _animator;
    int _ceilingHitHash = 0;
    int _floorGroundedHash = 0;
    int _skateAngleHash = 0;
    int _jumpParamHash = 0;
    int _runningSpeedHash = 0;
    int _jumpHash = 0;
    int _switchToSkatingHash = 0;
    int _switchToRunningHash = 0;
    float _smoothVelocityY = 0.0f;
    float _smoothSkateAngle = 0.5f;
    CharacterAnimTypeEnum _characterAnimType = CharacterAnimTypeEnum::Undefined;
    bool _subscribed = false;
};
