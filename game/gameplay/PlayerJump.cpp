/*
 * Turns a held button into take-offs and fading lift, once per physics step, with the
 * ground-collision handler as a second way in. The release latch allows one take-off per press,
 * and the counter limits take-offs between landings. Both paths reset that counter, and both wait
 * for _canGroundTimer to run out first.
 */
#include "game/gameplay/PlayerJump.h"

#include <algorithm>
#include <limits>

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/input/GameControlsManager.h"

void PlayerJump::Awake() {
    _gameControlsManager = GameControlsManager::Instance();
    _groundCheck = GetComponent<GroundedCheck>();
    _body = GetComponent<engine::Rigidbody2D>();
    if (_groundCheck) _groundCheck->GroundCollisionEnterEvent.Add(this, &PlayerJump::OnGroundCollisionEnter);
}

void PlayerJump::OnDestroy() {
    if (_groundCheck) _groundCheck->GroundCollisionEnterEvent.Remove(this, &PlayerJump::OnGroundCollisionEnter);
}

void PlayerJump::OnEnable() {
    _numberOfJumpsSinceGrounded = 0;
    // With the latch set, a button already held on enabling starts a jump at the next physics
    // step.
    _didReleaseJumpButton = true;
    _isJumping = false;
    _jumpButtonIsActiveTimer = 0.0f;
}

bool PlayerJump::JumpButtonIsActive() {
    // The controls manager of a scene loaded after this player was created.
    if (!_gameControlsManager) _gameControlsManager = GameControlsManager::Instance();
    return _gameControlsManager && _gameControlsManager->JumpButtonIsActive();
}

void PlayerJump::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    _canGroundTimer = std::max(0.0f, _canGroundTimer - dt);
    // Runs before the take-off test, so a press in this step already sees the restored jumps. With
    // 0.02 s steps, the 0.05 s timer blocks the reset for two steps after take-off and allows it
    // on the third.
    if (_canGroundTimer <= 0.0f && _groundCheck && _groundCheck->IsGrounded()) _numberOfJumpsSinceGrounded = 0;

    const bool held = JumpButtonIsActive();
    _jumpButtonIsActiveTimer = held ? _jumpButtonIsActiveTimer + dt : 0.0f;

    if (held) {
        if (_numberOfJumpsSinceGrounded < kMaxNumberOfJumps && _didReleaseJumpButton) {
            _isJumping = true;
            const int countBefore = _numberOfJumpsSinceGrounded;
            PlayerDidJumpEvent.Raise(countBefore);
            // Written from the local copy after the event, so handlers still read the old count
            // and cannot disturb the new one.
            _numberOfJumpsSinceGrounded = countBefore + 1;
            _jumpEnergy = _startJumpEnergy;
            if (countBefore == 0) _canGroundTimer = kCanGroundTimeInterval;
            if (_body) {
                engine::Vector2 v = _body->velocity();
                v.y = std::max(v.y, _jumpVelocity);
                _body->SetVelocity(v);
            }
        } else if (_body) {
            _body->AddForce(engine::Vector2{0.0f, _jumpEnergy});
        }
        _didReleaseJumpButton = false;
        // Also runs on the take-off step, which adds no force; that is why the first push is
        // already reduced.
        _jumpEnergy *= _jumpEnergyDepletionMul;
    }

    if (!held && !_didReleaseJumpButton) {
        _jumpEnergy = 0.0f;
        _didReleaseJumpButton = true;
        _isJumping = false;
        PlayerDidFinishJumpEvent.Raise();
    }
}

void PlayerJump::OnGroundCollisionEnter(const CastHitInfo2D&, engine::Vector2, int) {
    if (_canGroundTimer >= std::numeric_limits<float>::min()) return;
    // Must be tested before the counter is cleared. A button held for 0.1 s at landing jumps again
    // on the next step; one held for 0.3 s must be released first.
    if (_numberOfJumpsSinceGrounded == 2 && _jumpButtonIsActiveTimer < kCanPressJumpBeforeGroundedThreshold) {
        _didReleaseJumpButton = true;
    }
    _numberOfJumpsSinceGrounded = 0;
}

void PlayerJump::Describe(engine::TypeInfo<PlayerJump>& t) {
    t.Field("_startJumpEnergy", &PlayerJump::_startJumpEnergy)
        .Field("_jumpVelocity", &PlayerJump::_jumpVelocity)
        .Field("_jumpEnergyDepletionMul", &PlayerJump::_jumpEnergyDepletionMul);
}

DICHROMA_COMPONENT(PlayerJump)
