/*
 * Recomputes one animation layer weight from the ground check and the body each frame, switching
 * it between 0 and 1 without blending.
 */
#include "game/gameplay/PlayerMeshController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/GroundedCheck.h"

void PlayerMeshController::Awake() { _animator = GetComponent<engine::Animator>(); }

void PlayerMeshController::SetReferences(GroundedCheck* groundCheck, engine::Rigidbody2D* playerBody) {
    _groundCheck = groundCheck;
    _playerBody = playerBody;
}

void PlayerMeshController::Update() {
    if (!_animator) return;
    // Stays 0 when airborne or when either reference is missing.
    float weight = 0.0f;
    if (_groundCheck && _groundCheck->IsGrounded() && _playerBody) {
        const engine::Vector2 n = _groundCheck->GroundNormal();
        const float angle = engine::Vector2::Angle(n, engine::Vector2(0.0f, 1.0f));
        // The absolute value accepts movement in both directions. Both limits are strict: a 30°
        // slope or a speed of exactly 0.1 gives 0.
        if (angle < 30.0f && std::fabs(_playerBody->velocity().x) > 0.1f) weight = 1.0f;
    }
    _animator->SetLayerWeight(1, weight);
}

void PlayerMeshController::Describe(engine::TypeInfo<PlayerMeshController>& t) {
    t.Field("_groundCheck", &PlayerMeshController::_groundCheck).Field("_playerBody", &PlayerMeshController::_playerBody);
}

DICHROMA_COMPONENT(PlayerMeshController)
