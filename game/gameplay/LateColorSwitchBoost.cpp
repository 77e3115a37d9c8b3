/*
 * Listens for colour changes and new ground contacts and passes a horizontal push to the movement
 * component. Both handlers require an upward-facing surface whose tag fits the colour. They share
 * one flag, cleared by a colour change and set by a push, so a push while standing and one on
 * landing cannot both come from the same switch.
 */
#include "game/gameplay/LateColorSwitchBoost.h"

#include "engine/data/Reflection.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerMovement.h"

void LateColorSwitchBoost::Awake() {
    // A reference set in the scene data is kept; only an empty one is looked up on this object.
    if (!_groundedCheck) _groundedCheck = GetComponent<GroundedCheck>();
    if (!_playerMovement) _playerMovement = GetComponent<PlayerMovement>();
    if (!_playerColor) _playerColor = GetComponent<PlayerColor>();
    if (_playerColor) _playerColor->PlayerColorDidChangeEvent.Add(this, &LateColorSwitchBoost::OnPlayerColorDidChange);
    if (_groundedCheck) {
        _groundedCheck->GroundCollisionEnterEvent.Add(this, &LateColorSwitchBoost::OnGroundCollisionEnter);
    }
}

void LateColorSwitchBoost::OnDestroy() {
    if (_playerColor) _playerColor->PlayerColorDidChangeEvent.Remove(this, &LateColorSwitchBoost::OnPlayerColorDidChange);
    if (_groundedCheck) {
        _groundedCheck->GroundCollisionEnterEvent.Remove(this, &LateColorSwitchBoost::OnGroundCollisionEnter);
    }
}

bool LateColorSwitchBoost::GroundFacesUp() const {
    // With gravity straight down, a floor normal of (0, 1) gives 180 degrees and passes, while a
    // vertical wall gives 90 and fails. Callers must check _groundedCheck first.
    return engine::Vector2::Angle(_groundedCheck->GroundNormal(), engine::Physics2D::gravity()) > 90.0f;
}

void LateColorSwitchBoost::OnPlayerColorDidChange(TessilColor, bool initialChange) {
    _needColorSwitchForNextBoost = false;
    // A colour given (the start colour, a checkpoint's) is no switch: no push. At a respawn the
    // contact list is still the one of the death, so a push would land at the checkpoint.
    if (initialChange) return;
    if (!_groundedCheck || !_playerColor || !_playerMovement) return;
    if (_groundedCheck->NumberOfTouchingGrounds() > 0 &&
        _playerColor->DoesTagMatchesPlayerColor(_groundedCheck->GroundTag()) && GroundFacesUp()) {
        _playerMovement->BoostVelocity(engine::Vector2{_boost, 0.0f});
        // Stops a landing on another matching surface soon afterwards from adding a second push.
        _needColorSwitchForNextBoost = true;
        LateColorSwitchBoostEvent.Raise();
    }
}

void LateColorSwitchBoost::OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2, int) {
    if (!_groundedCheck || !_playerColor || !_playerMovement) return;
    const float t = _playerColor->TimeSinceLastColorSwitch();
    if (t < 0.0f || _needColorSwitchForNextBoost || t > _maxTimeBeforeTouch) return;
    if (!GroundFacesUp()) return;
    // The tag is that of the surface just hit, while GroundFacesUp may have judged the normal from
    // the downward cast.
    if (!_playerColor->DoesTagMatchesPlayerColor(std::string_view(hit.surfaceTag))) return;
    const float ratio = t / _maxTimeBeforeTouch;
    // Falls slowly at first, then faster: with the defaults, t = 0.075 gives ratio 0.5 and a push
    // of 1.7 × 0.75 = 1.275.
    _playerMovement->BoostVelocity(engine::Vector2{_boost * (1.0f - ratio * ratio), 0.0f});
    _needColorSwitchForNextBoost = true;
    LateColorSwitchBoostEvent.Raise();
}

void LateColorSwitchBoost::Describe(engine::TypeInfo<LateColorSwitchBoost>& t) {
    t.Field("_groundedCheck", &LateColorSwitchBoost::_groundedCheck)
        .Field("_playerMovement", &LateColorSwitchBoost::_playerMovement)
        .Field("_playerColor", &LateColorSwitchBoost::_playerColor)
        .Field("_boost", &LateColorSwitchBoost::_boost)
        .Field("_maxTimeBeforeTouch", &LateColorSwitchBoost::_maxTimeBeforeTouch);
}

DICHROMA_COMPONENT(LateColorSwitchBoost)
