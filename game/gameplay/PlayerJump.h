#pragma once
// PlayerJump: the jump control turned into vertical motion.
//
// Two jumps between groundings (a jump and one air jump). A take-off raises the vertical
// velocity to at least _jumpVelocity (never slowing a faster rise); while the control stays
// held an upward force of the remaining jump energy is applied each step and the energy is
// halved (10 → forces 5, 2.5, 1.25 ... with the defaults); releasing cuts the rest off.
// For kCanGroundTimeInterval after a take-off from the ground, touching ground does not
// restore the jumps. A press made less than kCanPressJumpBeforeGroundedThreshold before
// landing after the air jump counts as a fresh press.
//
//   NumberOfJumpsSinceGrounded()   0 grounded / fell off an edge, 1 after the ground jump, 2 after the air jump
//   IsJumping()                    from take-off until the control is released
//   PlayerDidJumpEvent(count)      count before this take-off: 0 from the ground, 1 in the air
//   PlayerDidFinishJumpEvent()     the control was released after a take-off
//
// Reads the control through GameControlsManager::JumpButtonIsActive (released when there is
// no controls manager) and the grounded state through GroundedCheck.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/CastHitInfo2D.h"

class GroundedCheck;
class GameControlsManager;

namespace engine {
template <class T> class TypeInfo;
}

class PlayerJump : public engine::Behaviour {
public:
    static constexpr float kCanGroundTimeInterval = 0.05f;
    static constexpr int kMaxNumberOfJumps = 2;
    static constexpr float kCanPressJumpBeforeGroundedThreshold = 0.2f;

    static void Describe(engine::TypeInfo<PlayerJump>& t);

    int NumberOfJumpsSinceGrounded() const { return _numberOfJumpsSinceGrounded; }
    bool IsJumping() const { return _isJumping; }

    float StartJumpEnergy() const { return _startJumpEnergy; }
    float JumpVelocity() const { return _jumpVelocity; }
    float JumpEnergyDepletionMul() const { return _jumpEnergyDepletionMul; }

    engine::Event<void(int)> PlayerDidJumpEvent;
    engine::Event<void()> PlayerDidFinishJumpEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool JumpButtonIsActive();
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 velocityBeforeImpact, int count);

    float _startJumpEnergy = 10.0f;
    float _jumpVelocity = 4.0f;
    float _jumpEnergyDepletionMul = 0.5f;
    float _jumpEnergy = 0.0f;
    float _canGroundTimer = 0.0f;
    int _numberOfJumpsSinceGrounded = 0;
    bool _didReleaseJumpButton = true;
    bool _isJumping = false;
    float _jumpButtonIsActiveTimer = 0.0f;
    engine::Ref<GroundedCheck> _groundCheck;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<GameControlsManager> _gameControlsManager;
};
