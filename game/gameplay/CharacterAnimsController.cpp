/*
 * Turns player state into animator parameters. Jump and skating events arrive through
 * subscriptions held while the component is enabled, whereas ground contact and velocity are
 * polled in Update. Smoothed values carry over between frames so that poses blend, and the jump
 * flag set by an event is cleared in LateUpdate.
 */
#include "game/gameplay/CharacterAnimsController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/effects/ProceduralMesh.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

void CharacterAnimsController::Awake() {
    // The skateboard stays hidden until the first skate boost: build its look now, not mid-run.
    if (_skateboard) ProceduralMesh::PrepareUnder(*_skateboard);
    _animator = GetComponent<engine::Animator>();
    // The animator on this object wins; a child's is used only when there is none here.
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
    // Hashing the names once here lets the per-frame setters pass integers instead of strings.
    _ceilingHitHash = engine::Animator::StringToHash("CeilingHit");
    _floorGroundedHash = engine::Animator::StringToHash("FloorGrounded");
    _skateAngleHash = engine::Animator::StringToHash("SkateAngle");
    _jumpParamHash = engine::Animator::StringToHash("JumpParam");
    _runningSpeedHash = engine::Animator::StringToHash("RunningSpeed");
    _jumpHash = engine::Animator::StringToHash("Jump");
    _switchToSkatingHash = engine::Animator::StringToHash("SwitchToSkating");
    _switchToRunningHash = engine::Animator::StringToHash("SwitchToRunning");
    _smoothSkateAngle = 0.5f;
}

void CharacterAnimsController::SetReferences(GroundedCheck* groundCheck, PlayerJump* playerJump,
                                             engine::Rigidbody2D* playerBody,
                                             SpeedUpPickupPlayerBoost* speedUpPickupPlayerBoost,
                                             engine::GameObject* skateboard) {
    // The handlers must come off while the old references are still in place, because Unsubscribe
    // works on the current ones. A disabled component only stores the new references and
    // subscribes in OnEnable.
    Unsubscribe();
    _groundCheck = groundCheck;
    _playerJump = playerJump;
    _playerBody = playerBody;
    _speedUpPickupPlayerBoost = speedUpPickupPlayerBoost;
    _skateboard = skateboard;
    if (isActiveAndEnabled()) Subscribe();
}

void CharacterAnimsController::Subscribe() {
    // SetReferences and OnEnable can both lead here; the flag keeps each handler from being added
    // twice.
    if (_subscribed) return;
    if (_playerJump) _playerJump->PlayerDidJumpEvent.Add(this, &CharacterAnimsController::OnPlayerDidJump);
    if (_speedUpPickupPlayerBoost) {
        _speedUpPickupPlayerBoost->SkatingDidStartEvent.Add(this, &CharacterAnimsController::OnSkatingDidStart);
        _speedUpPickupPlayerBoost->SkatingDidFinishEvent.Add(this, &CharacterAnimsController::OnSkatingDidFinish);
    }
    _subscribed = true;
}

void CharacterAnimsController::Unsubscribe() {
    if (!_subscribed) return;
    if (_playerJump) _playerJump->PlayerDidJumpEvent.Remove(this, &CharacterAnimsController::OnPlayerDidJump);
    if (_speedUpPickupPlayerBoost) {
        _speedUpPickupPlayerBoost->SkatingDidStartEvent.Remove(this, &CharacterAnimsController::OnSkatingDidStart);
        _speedUpPickupPlayerBoost->SkatingDidFinishEvent.Remove(this, &CharacterAnimsController::OnSkatingDidFinish);
    }
    _subscribed = false;
}

void CharacterAnimsController::OnEnable() { Subscribe(); }

void CharacterAnimsController::OnDisable() { Unsubscribe(); }

// The jump count is ignored, so a second jump in the air sets the same flag as the first.
void CharacterAnimsController::OnPlayerDidJump(int) {
    if (_animator) _animator->SetBool(_jumpHash, true);
}

void CharacterAnimsController::SetCharacterAnimType(CharacterAnimTypeEnum type) {
    // Repeated notifications must not fire the trigger again. The type begins as Undefined, so the
    // first request goes through even when it is for Running.
    if (type == _characterAnimType) return;
    _characterAnimType = type;
    const bool skating = type == CharacterAnimTypeEnum::Skating;
    if (_skateboard) _skateboard->SetActive(skating);
    if (_animator) _animator->SetTrigger(skating ? _switchToSkatingHash : _switchToRunningHash);
}

void CharacterAnimsController::OnSkatingDidStart() { SetCharacterAnimType(CharacterAnimTypeEnum::Skating); }

void CharacterAnimsController::OnSkatingDidFinish() { SetCharacterAnimType(CharacterAnimTypeEnum::Running); }

void CharacterAnimsController::Update() {
    if (!_animator) return;
    const float dt = engine::Time::deltaTime();
    // A missing ground check counts as being in the air, which also makes the use of _groundCheck
    // in the branch below valid.
    const bool grounded = _groundCheck && _groundCheck->IsGrounded();
    if (grounded) {
        const engine::Vector2 normal = _groundCheck->GroundNormal();
        const float a = engine::Vector2::Angle(normal, engine::Vector2(0.0f, 1.0f));
        // Between 46° and 120°, as on a wall, both contact flags are false. On any surface of 46°
        // or more the skate angle keeps its last value.
        _animator->SetBool(_ceilingHitHash, a > 120.0f);
        if (a < 46.0f) {
            _animator->SetBool(_floorGroundedHash, true);
            // The sign of the divisor tells the two slope directions apart: a 30° normal leaning
            // left gives 30 / 90 + 0.5 = 0.83, one leaning right gives 0.17, and flat ground gives
            // 0.5 either way.
            const float d = normal.x < 0.0f ? 90.0f : -90.0f;
            _smoothSkateAngle = engine::Mathf::Lerp(_smoothSkateAngle, engine::Mathf::Clamp01(a / d + 0.5f), 6.0f * dt);
        } else {
            _animator->SetBool(_floorGroundedHash, false);
        }
    } else {
        _animator->SetBool(_ceilingHitHash, false);
        _animator->SetBool(_floorGroundedHash, false);
        // Eases back to the level pose in the air, covering a tenth of the remaining distance per
        // frame at 60 frames per second.
        _smoothSkateAngle = engine::Mathf::Lerp(_smoothSkateAngle, 0.5f, 6.0f * dt);
    }
    _animator->SetFloat(_skateAngleHash, _smoothSkateAngle);

    const engine::Vector2 velocity = _playerBody ? _playerBody->velocity() : engine::Vector2{0.0f, 0.0f};
    // Smoothing the vertical speed keeps the jump pose from snapping when a jump or landing
    // changes it abruptly.
    _smoothVelocityY = engine::Mathf::Lerp(_smoothVelocityY, velocity.y, dt * _velocitySmooth);
    // With the default scale of 0.2, a smoothed fall of 2.5 units per second reaches 1 and an
    // equal rise reaches 0; faster motion stays at those ends.
    _animator->SetFloat(_jumpParamHash, engine::Mathf::Clamp01(-_smoothVelocityY * _jumpParamScale + 0.5f));
    // At the default normal speed of 4, moving at 4 gives 1 and moving at 8 is capped at 1.5.
    // Standing still or moving backwards gives 0.05, so the value never reaches zero or goes
    // negative.
    _animator->SetFloat(_runningSpeedHash, std::clamp(velocity.x / _normalXVelocity, 0.05f, 1.5f));
}

void CharacterAnimsController::LateUpdate() {
    // Animators advanced between Update and LateUpdate, so the jump was seen for one frame.
    if (_animator) _animator->SetBool(_jumpHash, false);
}

void CharacterAnimsController::Describe(engine::TypeInfo<CharacterAnimsController>& t) {
    t.Field("_groundCheck", &CharacterAnimsController::_groundCheck)
        .Field("_playerJump", &CharacterAnimsController::_playerJump)
        .Field("_playerBody", &CharacterAnimsController::_playerBody)
        .Field("_speedUpPickupPlayerBoost", &CharacterAnimsController::_speedUpPickupPlayerBoost)
        .Field("_jumpParamScale", &CharacterAnimsController::_jumpParamScale)
        .Field("_velocitySmooth", &CharacterAnimsController::_velocitySmooth)
        .Field("_normalXVelocity", &CharacterAnimsController::_normalXVelocity)
        .Field("_skateboard", &CharacterAnimsController::_skateboard);
}

DICHROMA_COMPONENT(CharacterAnimsController)
