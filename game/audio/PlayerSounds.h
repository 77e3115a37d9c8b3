#pragma once
// PlayerSounds: turns the character's events into calls on the scene's GameSoundManager.
//
//   jump (count 0 on the ground / 0 in the air / later)  PlayJumpStart / PlayJumpFromNowhere /
//                                                         PlayeDoubleJump, then StartFlyingSound
//   jump finished                                          StopFlyingSound
//   a foot touches the ground (while grounded)             PlayStepSound
//   a new surface touched                                  landing or body hit (below), StopFlyingSound,
//                                                         StartSkatingSound when the skate boost runs
//   the last surface left                                  StopSkatingSound
//   colour change (not the initial one)                    PlayColorSwitchSound0 (blue) / 1 (other)
//   coin, extra star, crystal picked                        PlayCoin / ExtraStar / CrystalPickupSound
//   late colour switch boost                               PlayLateColorSwitchSound
//   deadly hit                                             StopFlyingSound, StopSkatingSound, PlayDeathSound
//   skate / bolt picked                                    PlaySkatePickupSound / PlayBoltPickupSound
//   skating starts / ends                                  skating flag; StartSkatingSound if grounded /
//                                                         StopSkatingSound
// Landing or body hit from the ground normal n (the ground check's; the contact's when it has none)
// and the velocity v before the impact: a surface less than 80° from level gives
// PlayLanding(g²) with g = clamp((|n·v| − 2) × 0.6, 0, 1), silent when g is 0; a steeper one
// PlayBodyHit(g²) with g = clamp(|n·v| × 0.6, 0, 1), always.
// A scene without a GameSoundManager, or a missing part, is silent rather than an error.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/TessilColor.h"

namespace engine {
template <class T> class TypeInfo;
}
struct CastHitInfo2D;
class CharacterAnimEvents;
class CoinManager;
class CrystalManager;
class ExtraStarManager;
class GameSoundManager;
class GroundedCheck;
class PlayerColor;
class PlayerController;
class PlayerJump;
class SpeedUpPickupManager;
class SpeedUpPickupPlayerBoost;

class PlayerSounds : public engine::Behaviour {
public:
    static constexpr float kWallAngle = 80.0f;       // degrees from level: steeper is a wall
    static constexpr float kSilentImpactSpeed = 2.0f;  // m/s along the normal
    static constexpr float kImpactGainPerSpeed = 0.6f;

    static void Describe(engine::TypeInfo<PlayerSounds>& t);
    bool ReceivesFrameCalls() const override { return false; }

    // The gain of a landing (wall false) or a body hit (wall true) for a normal and a velocity.
    static bool IsWall(engine::Vector2 normal);
    static float ImpactGain(engine::Vector2 normal, engine::Vector2 velocity, bool wall);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayerDidJump(int numberOfJumpsSinceGrounded);
    void OnPlayerDidFinishJump();
    void OnCharacterFootDidTouchGround();
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 velocity, int numberOfTouchingGrounds);
    void OnNotGrounded();
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);
    void OnCoinWasPickedUp();
    void OnExtraStarWasPickedUp();
    void OnCrystalWasPickedUp();
    void OnLateColorSwitchBoost();
    void OnPlayerDidHitDeadlyElement(PlayerController& player);
    void OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum type);
    void OnSkatingDidStart();
    void OnSkatingDidFinish();
    bool Grounded() const;

    engine::Ref<PlayerJump> _playerJump;
    engine::Ref<CharacterAnimEvents> _characterAnimEvents;
    engine::Ref<GroundedCheck> _groundedCheck;
    engine::Ref<PlayerColor> _playerColor;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    engine::Ref<GameSoundManager> _gameSoundManager;
    bool _skating = false;
    engine::Ref<CoinManager> _coinManager;
    engine::Ref<CrystalManager> _crystalManager;
    engine::Ref<ExtraStarManager> _extraStarManager;
    engine::Ref<SpeedUpPickupManager> _speedUpPickupManager;
};
