#pragma once
// PlayerController: the player's state, its teleport, and the deadly-contact rules.
//
//   PlayerState() / SetPlayerState(s)   Undefined → Playing → Dead | Finished. Writing the current
//                                       value does nothing. Finished disables this component,
//                                       PlayerMovement, PlayerJump and PlayerColor (the body keeps
//                                       moving under physics); Dead also stops simulating the body
//                                       and hides the character model.
//   MoveToStartPos(p)                   place the character (run start)
//   TeleportToPosition(p, colour)       move the body to (p.x, p.y), raise PlayerDidTeleportEvent,
//                                       then hang: movement off, gravity 0, velocity 0 for the rest
//                                       of the frame, take the colour (an initial change), 0.15 s of
//                                       game time, then run on. A new teleport restarts the hang.
//   SwitchColorToColor(c)               PlayerColor::SetColor (does not count as a switch)
//   ColorSwitchWasUsed()                the player pressed switch while Playing in this run
//
// Deadly contacts (only while Playing; at most one report per physics step):
//   - a surface whose tag is none of the three kills on first contact;
//   - a surface of the other colour opens a window of _deadlyHitTimeTolerance (0.09 s) if none is
//     open and makes its colour the required one; the window is judged once, in the step its
//     timer crosses zero, and kills if the character does not have the required colour then;
//   - switching while touching a floor, slope or wall (normal more than 45° from gravity) whose
//     tag does not fit the new colour kills unless all ground is left, or a fitting surface is
//     touched, within _switchOnGroundTolerance (0.1 s); ceilings are exempt;
//   - touching two surfaces with different tags at once kills;
//   - a height below 0 kills (reported with an upward normal).
// A report presents the ground death effect, then raises PlayerDidHitDeadlyElementEvent(this).
#include <optional>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/TessilColor.h"

class AreaDetector;
class GroundDeathEffect;
class GroundedCheck;
class LateColorSwitchBoost;
class PlayerColor;
class PlayerJump;
class PlayerMovement;
class GameControlsManager;

namespace engine {
class GameObject;
template <class T> class TypeInfo;
}

class PlayerController : public engine::Behaviour {
public:
    enum class PlayerStateEnum : int32_t {
        Undefined = 0,
        Playing = 1,
        Dead = 2,
        Finished = 3,
    };

    static void Describe(engine::TypeInfo<PlayerController>& t);

    PlayerStateEnum PlayerState() const { return _playerState; }
    void SetPlayerState(PlayerStateEnum state);

    void MoveToStartPos(engine::Vector3 position);
    void TeleportToPosition(engine::Vector3 position, std::optional<TessilColor> color = std::nullopt);
    void SwitchColorToColor(TessilColor color);
    bool ColorSwitchWasUsed() const { return _colorSwitchWasUsed; }

    float DeadlyHitTimeTolerance() const { return _deadlyHitTimeTolerance; }
    float SwitchOnGroundTolerance() const { return _switchOnGroundTolerance; }

    // Scene-data setters for code-built players.
    void SetCharacter(engine::GameObject* character);
    void SetGroundDeathEffect(GroundDeathEffect* effect);
    void SetAreaDetector(AreaDetector* detector);

    engine::Event<void()> PlayerDidTeleportEvent;
    engine::Event<void(PlayerController&)> PlayerDidHitDeadlyElementEvent;
    engine::Event<void()> PlayerDidPerformLateColorSwitchBoostEvent;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Sequence SwitchColorAndWait(std::optional<TessilColor> color);
    void ReportDeadlyContact(engine::Vector2 normal);

    void OnAreaTypeMaskDidChange(int areaTypeMask);
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 velocityBeforeImpact, int count);
    void OnNotGrounded();
    void OnTouchingMultipleSurfacesWithDifferentTags();
    void OnLateColorSwitchBoost();
    void OnSwitchButtonWasPressed();

    engine::Ref<GroundDeathEffect> _groundDeathEffect;
    engine::Ref<AreaDetector> _areaDetector;
    engine::Ref<engine::GameObject> _character;
    float _deadlyHitTimeTolerance = 0.09f;
    float _switchOnGroundTolerance = 0.1f;
    engine::Ref<PlayerColor> _playerColor;
    engine::Ref<GroundedCheck> _groundedCheck;
    engine::Ref<PlayerMovement> _playerMovement;
    engine::Ref<PlayerJump> _playerJump;
    engine::Ref<engine::Rigidbody2D> _body;
    float _originalGravityScale = 1.0f;
    engine::Ref<LateColorSwitchBoost> _lateColorSwitchBoost;
    PlayerStateEnum _playerState = PlayerStateEnum::Undefined;
    TessilColor _mustHaveThisColor = TessilColor::Undefined;
    float _mustHaveThisColorTimer = 0.0f;
    float _mustBeNotGroundedTimer = 0.0f;
    bool _deathHasBeenReportedDuringThisStep = false;
    bool _colorSwitchWasUsed = false;
    engine::Ref<GameControlsManager> _gameControlsManager;
};
