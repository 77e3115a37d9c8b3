/*
 * Judges when the player has touched something deadly, and carries out state changes, teleports
 * and area effects. The ground and colour handlers either report a deadly contact at once or start
 * one of two countdowns, which FixedUpdate runs down. Landing on the other colour leaves a short
 * time to switch, and switching on the ground leaves a short time to get off it. Deadly contacts
 * go through ReportDeadlyContact, which raises an event and leaves _playerState to SetPlayerState.
 */
#include "game/gameplay/PlayerController.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Physics2D.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/input/GameControlsManager.h"

namespace {

constexpr const char* kSwitchColorAndWaitName = "SwitchColorAndWait";
constexpr float kTeleportHangSeconds = 0.15f;

}  // namespace

void PlayerController::Awake() {
    _playerColor = GetComponent<PlayerColor>();
    _groundedCheck = GetComponent<GroundedCheck>();
    _playerMovement = GetComponent<PlayerMovement>();
    _playerJump = GetComponent<PlayerJump>();
    _body = GetComponent<engine::Rigidbody2D>();
    _lateColorSwitchBoost = GetComponent<LateColorSwitchBoost>();

    if (_areaDetector) _areaDetector->AreaTypeMaskDidChangeEvent.Add(this, &PlayerController::OnAreaTypeMaskDidChange);
    if (_playerColor) _playerColor->PlayerColorDidChangeEvent.Add(this, &PlayerController::OnPlayerColorDidChange);
    if (_groundedCheck) {
        _groundedCheck->GroundCollisionEnterEvent.Add(this, &PlayerController::OnGroundCollisionEnter);
        _groundedCheck->NotGroundedEvent.Add(this, &PlayerController::OnNotGrounded);
        _groundedCheck->TouchingMultipleSurfacesWithDifferentTagsEvent.Add(
            this, &PlayerController::OnTouchingMultipleSurfacesWithDifferentTags);
    }
    if (_lateColorSwitchBoost) {
        _lateColorSwitchBoost->LateColorSwitchBoostEvent.Add(this, &PlayerController::OnLateColorSwitchBoost);
    }
    // Saved before an area or a teleport sets gravity to 0, and used to restore it.
    if (_body) _originalGravityScale = _body->gravityScale();
}

void PlayerController::Start() {
    _gameControlsManager = GameControlsManager::Instance();
    if (_gameControlsManager) {
        _gameControlsManager->SwitchButtonWasPressedEvent.Add(this, &PlayerController::OnSwitchButtonWasPressed);
    }
}

void PlayerController::OnDestroy() {
    // The subscriptions are undone here, because an event source that outlives this component
    // could otherwise call a destroyed object.
    if (_areaDetector) _areaDetector->AreaTypeMaskDidChangeEvent.Remove(this, &PlayerController::OnAreaTypeMaskDidChange);
    if (_playerColor) _playerColor->PlayerColorDidChangeEvent.Remove(this, &PlayerController::OnPlayerColorDidChange);
    if (_groundedCheck) {
        _groundedCheck->GroundCollisionEnterEvent.Remove(this, &PlayerController::OnGroundCollisionEnter);
        _groundedCheck->NotGroundedEvent.Remove(this, &PlayerController::OnNotGrounded);
        _groundedCheck->TouchingMultipleSurfacesWithDifferentTagsEvent.Remove(
            this, &PlayerController::OnTouchingMultipleSurfacesWithDifferentTags);
    }
    if (_lateColorSwitchBoost) {
        _lateColorSwitchBoost->LateColorSwitchBoostEvent.Remove(this, &PlayerController::OnLateColorSwitchBoost);
    }
    if (_gameControlsManager) {
        _gameControlsManager->SwitchButtonWasPressedEvent.Remove(this, &PlayerController::OnSwitchButtonWasPressed);
    }
}

void PlayerController::SetCharacter(engine::GameObject* character) { _character = character; }

void PlayerController::SetGroundDeathEffect(GroundDeathEffect* effect) { _groundDeathEffect = effect; }

void PlayerController::SetAreaDetector(AreaDetector* detector) {
    // Before Awake the subscription is made there.
    const bool subscribed = awakeCalled();
    if (subscribed && _areaDetector) {
        _areaDetector->AreaTypeMaskDidChangeEvent.Remove(this, &PlayerController::OnAreaTypeMaskDidChange);
    }
    _areaDetector = detector;
    if (subscribed && _areaDetector) {
        _areaDetector->AreaTypeMaskDidChangeEvent.Add(this, &PlayerController::OnAreaTypeMaskDidChange);
    }
}

void PlayerController::SetPlayerState(PlayerStateEnum state) {
    if (state == _playerState) return;
    if (state == PlayerStateEnum::Finished || state == PlayerStateEnum::Dead) {
        // Setting Playing later does not enable these components again. The event subscriptions
        // stay in place while disabled, which is why the contact handlers test _playerState.
        SetEnabled(false);
        if (_playerMovement) _playerMovement->SetEnabled(false);
        if (_playerJump) _playerJump->SetEnabled(false);
        if (_playerColor) _playerColor->SetEnabled(false);
    }
    if (state == PlayerStateEnum::Dead) {
        if (_body) _body->SetSimulated(false);
        if (_character) _character->SetActive(false);
    }
    _playerState = state;
}

void PlayerController::MoveToStartPos(engine::Vector3 position) {
    transform().SetPosition(position);
    // The fall check reads the transform and the death effect reads the body, so both are moved.
    if (_body) _body->SetPosition(engine::Vector2{position.x, position.y});
}

void PlayerController::TeleportToPosition(engine::Vector3 position, std::optional<TessilColor> color) {
    // A respawn starts clean: a colour window or a wrong-floor countdown left from the contact
    // that killed the character would otherwise kill it again in mid-air a few steps later.
    _mustHaveThisColorTimer = 0.0f;
    _mustBeNotGroundedTimer = 0.0f;
    if (_body) _body->SetPosition(engine::Vector2{position.x, position.y});
    PlayerDidTeleportEvent.Raise();
    // A second teleport during the hang cancels the first, so the older sequence cannot switch
    // movement back on early; the new one starts a full hang.
    StopSequence(kSwitchColorAndWaitName);
    StartSequence(SwitchColorAndWait(color), kSwitchColorAndWaitName);
}

engine::Sequence PlayerController::SwitchColorAndWait(std::optional<TessilColor> color) {
    if (_playerMovement) _playerMovement->SetEnabled(false);
    if (_body) {
        _body->SetGravityScale(0.0f);
        _body->SetVelocity(engine::Vector2{0.0f, 0.0f});
    }
    co_await engine::EndOfFrame{};
    // SetColor reports an initial change and stops the switch clock, so a respawn colour is not
    // taken for the player's own switch.
    if (color && _playerColor && *color != _playerColor->CurrentColor()) _playerColor->SetColor(*color);
    co_await engine::WaitForSeconds{kTeleportHangSeconds};
    if (_playerMovement) _playerMovement->SetEnabled(true);
    // The areas that hold now decide, as they would have without the hang: a respawn inside a
    // no-gravity area keeps floating instead of falling onto whatever lies below.
    OnAreaTypeMaskDidChange(_areaDetector ? _areaDetector->AreaTypeMask() : 0);
}

void PlayerController::SwitchColorToColor(TessilColor color) {
    if (_playerColor) _playerColor->SetColor(color);
}

void PlayerController::ReportDeadlyContact(engine::Vector2 normal) {
    // The effect is shown before the event because listeners may teleport or hide the player,
    // which would change the position and colour it uses.
    if (_groundDeathEffect && _playerColor && _body) {
        engine::Vector2 p = _body->position();
        _groundDeathEffect->Present(_playerColor->CurrentColor(), engine::Vector3{p.x, p.y, 0.0f},
                                    engine::Vector3{normal.x, normal.y, 0.0f}, _body->velocity());
    }
    PlayerDidHitDeadlyElementEvent.Raise(*this);
    // Keeps the other checks from reporting again in the same step; FixedUpdate clears it at the
    // start of the next one.
    _deathHasBeenReportedDuringThisStep = true;
}

void PlayerController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    _deathHasBeenReportedDuringThisStep = false;
    if (_playerState != PlayerStateEnum::Playing) return;

    // Below y = 0 counts as a fall out of the level. The colour check is in the else branch, so
    // this pair gives one report per step at most.
    if (transform().position().y < 0.0f) {
        ReportDeadlyContact(engine::Vector2{0.0f, 1.0f});
    } else if (_mustHaveThisColor != TessilColor::Undefined && _playerColor &&
               _mustHaveThisColor != _playerColor->CurrentColor() && _mustHaveThisColorTimer > 0.0f &&
               _mustHaveThisColorTimer - dt <= 0.0f) {
        // Reached only in the step in which the countdown runs out. With a tolerance of 0.05 s and
        // steps of 0.02 s, the timer is tested at 0.05, 0.03 and 0.01, so the colour is judged in
        // the third step; a switch to the required colour before then avoids the report.
        ReportDeadlyContact(_groundedCheck ? _groundedCheck->GroundNormal() : engine::Vector2{0.0f, 0.0f});
    }

    // Running out means the player stayed on the wrong ground; leaving it or touching matching
    // ground sets the timer to 0 beforehand.
    if (_mustBeNotGroundedTimer > 0.0f) {
        _mustBeNotGroundedTimer -= dt;
        if (_mustBeNotGroundedTimer <= 0.0f && !_deathHasBeenReportedDuringThisStep) {
            ReportDeadlyContact(_groundedCheck ? _groundedCheck->GroundNormal() : engine::Vector2{0.0f, 0.0f});
        }
    }

    // Lowered after the test above, which looks one step ahead. Values of 0 or less mean no
    // countdown is running.
    _mustHaveThisColorTimer -= dt;
}

void PlayerController::OnAreaTypeMaskDidChange(int areaTypeMask) {
    if (_playerMovement) {
        // Each bit works on its own, and a cleared bit restores the normal behaviour, so a mask of
        // 0 undoes all three effects.
        _playerMovement->SetDisableAcceleration((areaTypeMask & AreaAffector::NoAcceleration) != 0);
        _playerMovement->SetDisableFriction((areaTypeMask & AreaAffector::NoFriction) != 0);
    }
    if (_body) _body->SetGravityScale((areaTypeMask & AreaAffector::NoGravity) != 0 ? 0.0f : _originalGravityScale);
}

void PlayerController::OnPlayerColorDidChange(TessilColor, bool) {
    if (_playerState != PlayerStateEnum::Playing || !_groundedCheck || !_playerColor) return;
    std::optional<std::string_view> tag = _groundedCheck->GroundTag();
    // PlayerColor already holds the new colour while its change event runs.
    if (!tag || _playerColor->DoesTagMatchesPlayerColor(tag)) return;
    // With gravity pointing down, a floor's normal lies 180 degrees from it and a wall's 90, so
    // both count, while a ceiling's 0 does not. A countdown already running is not restarted, so
    // repeated switching gains no time.
    if (_groundedCheck->NumberOfTouchingGrounds() > 0 &&
        engine::Vector2::Angle(_groundedCheck->GroundNormal(), engine::Physics2D::gravity()) > 45.0f &&
        _mustBeNotGroundedTimer <= 0.0f) {
        _mustBeNotGroundedTimer = _switchOnGroundTolerance;
    }
}

void PlayerController::OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2, int) {
    if (_playerState != PlayerStateEnum::Playing || !_playerColor) return;
    const std::string_view tag = hit.surfaceTag;
    if (_playerColor->DoesTagMatchesPlayerColor(tag)) {
        _mustBeNotGroundedTimer = 0.0f;
    } else if (_playerColor->TagIsNotAColorTag(tag)) {
        // A surface with none of the three tags is deadly at once, without a tolerance.
        if (!_deathHasBeenReportedDuringThisStep) {
            ReportDeadlyContact(_groundedCheck ? _groundedCheck->GroundNormal() : hit.normal);
        }
    } else {
        // Neutral tags matched above, so this is Red or Blue: a Blue player on red ground must be
        // Red when the window ends. A new contact replaces the required colour but does not extend
        // a running window.
        _mustHaveThisColor = _playerColor->ColorForTag(tag);
        if (_mustHaveThisColorTimer <= 0.0f) _mustHaveThisColorTimer = _deadlyHitTimeTolerance;
    }
}

// Getting off in time cancels this countdown; the colour window from a landing keeps running, so a
// quick jump does not avoid it.
void PlayerController::OnNotGrounded() { _mustBeNotGroundedTimer = 0.0f; }

void PlayerController::OnTouchingMultipleSurfacesWithDifferentTags() {
    if (!_deathHasBeenReportedDuringThisStep && _playerState == PlayerStateEnum::Playing) {
        ReportDeadlyContact(_groundedCheck ? _groundedCheck->GroundNormal() : engine::Vector2{0.0f, 0.0f});
    }
}

void PlayerController::OnLateColorSwitchBoost() { PlayerDidPerformLateColorSwitchBoostEvent.Raise(); }

void PlayerController::OnSwitchButtonWasPressed() {
    if (_playerState != PlayerStateEnum::Playing) return;
    // Gates switch through PlayerColor directly and do not set this. It is set before the switch,
    // so it already holds during the change event.
    _colorSwitchWasUsed = true;
    if (_playerColor) _playerColor->SwitchColor();
}

void PlayerController::Describe(engine::TypeInfo<PlayerController>& t) {
    // The tolerances are scene data, while the components found in Awake are not described.
    t.Field("_groundDeathEffect", &PlayerController::_groundDeathEffect)
        .Field("_areaDetector", &PlayerController::_areaDetector)
        .Field("_character", &PlayerController::_character)
        .Field("_deadlyHitTimeTolerance", &PlayerController::_deadlyHitTimeTolerance)
        .Field("_switchOnGroundTolerance", &PlayerController::_switchOnGroundTolerance)
        .Method("SwitchColorToColor", &PlayerController::SwitchColorToColor);
}

DICHROMA_ENUM(PlayerController::PlayerStateEnum, {"Undefined", PlayerController::PlayerStateEnum::Undefined},
              {"Playing", PlayerController::PlayerStateEnum::Playing},
              {"Dead", PlayerController::PlayerStateEnum::Dead},
              {"Finished", PlayerController::PlayerStateEnum::Finished})
DICHROMA_COMPONENT(PlayerController)
