/*
 * Listens to the character's parts and the pickup managers and passes each event on to the
 * GameSoundManager. Awake adds the handlers and OnDestroy removes the same set. The handlers share
 * little: the reference to the sound manager, the ground check, and _skating, which remembers a
 * running boost while the character is in the air. The flying and skating loops are started by one
 * event and ended by another, so a handler that starts a loop depends on others to stop it.
 */
#include "game/audio/PlayerSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflection.h"
#include "game/audio/GameSoundManager.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/ExtraStarManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

void PlayerSounds::Describe(engine::TypeInfo<PlayerSounds>& t) {
    t.Field("_playerJump", &PlayerSounds::_playerJump)
        .Field("_characterAnimEvents", &PlayerSounds::_characterAnimEvents)
        .Field("_groundedCheck", &PlayerSounds::_groundedCheck)
        .Field("_playerColor", &PlayerSounds::_playerColor)
        .Field("_playerController", &PlayerSounds::_playerController)
        .Field("_speedUpPickupPlayerBoost", &PlayerSounds::_speedUpPickupPlayerBoost);
}
DICHROMA_COMPONENT(PlayerSounds)

void PlayerSounds::Awake() {
    // Whatever Instance() returns now is kept for the component's life, so the sound manager and
    // the pickup managers below must exist by this point. One that appears later is not picked up.
    _gameSoundManager = engine::Ref<GameSoundManager>(GameSoundManager::Instance());
    if (PlayerJump* jump = _playerJump.Get()) {
        jump->PlayerDidJumpEvent.Add(this, &PlayerSounds::OnPlayerDidJump);
        jump->PlayerDidFinishJumpEvent.Add(this, &PlayerSounds::OnPlayerDidFinishJump);
    }
    if (CharacterAnimEvents* anim = _characterAnimEvents.Get())
        anim->CharacterFootDidTouchGroundEvent.Add(this, &PlayerSounds::OnCharacterFootDidTouchGround);
    if (GroundedCheck* ground = _groundedCheck.Get()) {
        ground->GroundCollisionEnterEvent.Add(this, &PlayerSounds::OnGroundCollisionEnter);
        ground->NotGroundedEvent.Add(this, &PlayerSounds::OnNotGrounded);
    }
    if (PlayerColor* color = _playerColor.Get()) color->PlayerColorDidChangeEvent.Add(this, &PlayerSounds::OnPlayerColorDidChange);
    if (PlayerController* player = _playerController.Get()) {
        player->PlayerDidPerformLateColorSwitchBoostEvent.Add(this, &PlayerSounds::OnLateColorSwitchBoost);
        player->PlayerDidHitDeadlyElementEvent.Add(this, &PlayerSounds::OnPlayerDidHitDeadlyElement);
    }
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        boost->SkatingDidStartEvent.Add(this, &PlayerSounds::OnSkatingDidStart);
        boost->SkatingDidFinishEvent.Add(this, &PlayerSounds::OnSkatingDidFinish);
    }
    // Keeping these references lets OnDestroy unsubscribe from the very objects subscribed to
    // here, even if Instance() returns something else by then.
    _coinManager = engine::Ref<CoinManager>(CoinManager::Instance());
    _crystalManager = engine::Ref<CrystalManager>(CrystalManager::Instance());
    _extraStarManager = engine::Ref<ExtraStarManager>(ExtraStarManager::Instance());
    _speedUpPickupManager = engine::Ref<SpeedUpPickupManager>(SpeedUpPickupManager::Instance());
    if (CoinManager* coins = _coinManager.Get()) coins->CoinWasPickedUpEvent.Add(this, &PlayerSounds::OnCoinWasPickedUp);
    if (CrystalManager* crystals = _crystalManager.Get())
        crystals->CrystalWasPickedUpEvent.Add(this, &PlayerSounds::OnCrystalWasPickedUp);
    if (ExtraStarManager* star = _extraStarManager.Get())
        star->ExtraStarWasPickedUpEvent.Add(this, &PlayerSounds::OnExtraStarWasPickedUp);
    if (SpeedUpPickupManager* speedUps = _speedUpPickupManager.Get())
        speedUps->SpeedUpWasPickedUpEvent.Add(this, &PlayerSounds::OnSpeedUpWasPickedUp);
}

// Mirrors Awake pair by pair. The handlers are registered with this object's pointer, so an Add
// without its Remove here could lead to a call on a destroyed component. Each reference is tested
// again because the sender may be gone first.
void PlayerSounds::OnDestroy() {
    if (PlayerJump* jump = _playerJump.Get()) {
        jump->PlayerDidJumpEvent.Remove(this, &PlayerSounds::OnPlayerDidJump);
        jump->PlayerDidFinishJumpEvent.Remove(this, &PlayerSounds::OnPlayerDidFinishJump);
    }
    if (CharacterAnimEvents* anim = _characterAnimEvents.Get())
        anim->CharacterFootDidTouchGroundEvent.Remove(this, &PlayerSounds::OnCharacterFootDidTouchGround);
    if (GroundedCheck* ground = _groundedCheck.Get()) {
        ground->GroundCollisionEnterEvent.Remove(this, &PlayerSounds::OnGroundCollisionEnter);
        ground->NotGroundedEvent.Remove(this, &PlayerSounds::OnNotGrounded);
    }
    if (PlayerColor* color = _playerColor.Get())
        color->PlayerColorDidChangeEvent.Remove(this, &PlayerSounds::OnPlayerColorDidChange);
    if (PlayerController* player = _playerController.Get()) {
        player->PlayerDidPerformLateColorSwitchBoostEvent.Remove(this, &PlayerSounds::OnLateColorSwitchBoost);
        player->PlayerDidHitDeadlyElementEvent.Remove(this, &PlayerSounds::OnPlayerDidHitDeadlyElement);
    }
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        boost->SkatingDidStartEvent.Remove(this, &PlayerSounds::OnSkatingDidStart);
        boost->SkatingDidFinishEvent.Remove(this, &PlayerSounds::OnSkatingDidFinish);
    }
    if (CoinManager* coins = _coinManager.Get()) coins->CoinWasPickedUpEvent.Remove(this, &PlayerSounds::OnCoinWasPickedUp);
    if (CrystalManager* crystals = _crystalManager.Get())
        crystals->CrystalWasPickedUpEvent.Remove(this, &PlayerSounds::OnCrystalWasPickedUp);
    if (ExtraStarManager* star = _extraStarManager.Get())
        star->ExtraStarWasPickedUpEvent.Remove(this, &PlayerSounds::OnExtraStarWasPickedUp);
    if (SpeedUpPickupManager* speedUps = _speedUpPickupManager.Get())
        speedUps->SpeedUpWasPickedUpEvent.Remove(this, &PlayerSounds::OnSpeedUpWasPickedUp);
}

// A missing ground check counts as being in the air: a first jump then sounds like a jump from
// nowhere, and footsteps stay silent.
bool PlayerSounds::Grounded() const {
    GroundedCheck* ground = _groundedCheck.Get();
    return ground != nullptr && ground->IsGrounded();
}

// Measures the angle between the normal and straight up. (0, 1) gives 0° and is a floor, (1, 0)
// gives 90° and is a wall, and a ceiling's (0, -1) gives 180° and also counts as a wall.
bool PlayerSounds::IsWall(engine::Vector2 normal) {
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    // Keeps a zero vector out of the division below and treats it as no wall. The negated test
    // also catches a NaN length.
    if (!(length > 0.0f)) return false;
    // Rounding can push the ratio slightly past 1, where acos returns NaN. NaN fails the
    // comparison below, so without the clamp a level floor could come out as a wall.
    const float cosine = std::clamp(normal.y / length, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * 180.0f / 3.14159265358979f;
    return !(angle < kWallAngle);
}

// The dot product is the speed along the normal only if the normal has unit length, and it is not
// normalised here. Motion along the surface adds nothing, and fabs makes the direction of the
// normal irrelevant. With normal (0, 1) and velocity (5, -3) the speed is 3: a landing gives (3 -
// 2) × 0.6 = 0.6, squared 0.36, while a body hit at that speed reaches 1.8 and is clamped to 1.
float PlayerSounds::ImpactGain(engine::Vector2 normal, engine::Vector2 velocity, bool wall) {
    const float speed = std::fabs(normal.x * velocity.x + normal.y * velocity.y);
    const float g = wall ? std::clamp(speed * kImpactGainPerSpeed, 0.0f, 1.0f)
                         : std::clamp((speed - kSilentImpactSpeed) * kImpactGainPerSpeed, 0.0f, 1.0f);
    // Squaring leaves 0 and 1 in place and lowers what lies between, so 0.5 becomes 0.25 and
    // softer impacts drop off faster.
    return g * g;
}

void PlayerSounds::OnPlayerDidJump(int numberOfJumpsSinceGrounded) {
    GameSoundManager* sounds = _gameSoundManager.Get();
    if (sounds == nullptr) return;
    // The count is tested before the ground, so a later jump gets the double jump sound even if
    // the ground check still reports contact.
    if (numberOfJumpsSinceGrounded != 0)
        sounds->PlayeDoubleJump();
    else if (Grounded())
        sounds->PlayJumpStart();
    else
        sounds->PlayJumpFromNowhere();
    // Runs for all three kinds of jump. The loop ends when the jump finishes, a surface is touched
    // or a deadly element is hit.
    sounds->StartFlyingSound();
}

void PlayerSounds::OnPlayerDidFinishJump() {
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->StopFlyingSound();
}

void PlayerSounds::OnCharacterFootDidTouchGround() {
    if (GameSoundManager* sounds = _gameSoundManager.Get(); sounds && Grounded()) sounds->PlayStepSound();
}

void PlayerSounds::OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 velocity, int) {
    GameSoundManager* sounds = _gameSoundManager.Get();
    if (sounds == nullptr) return;
    // Zero stands for "no normal yet" and is replaced in steps: the ground check's normal, the
    // contact's, then straight up. A normal left at zero would make the speed along it 0 and the
    // landing silent.
    engine::Vector2 normal{};
    if (GroundedCheck* ground = _groundedCheck.Get()) normal = ground->GroundNormal();
    if (normal.x == 0.0f && normal.y == 0.0f) normal = hit.normal;
    if (normal.x == 0.0f && normal.y == 0.0f) normal = engine::Vector2{0.0f, 1.0f};  // no normal known: a floor
    if (IsWall(normal)) {
        sounds->PlayBodyHit(ImpactGain(normal, velocity, true));
    } else {
        const float gain = ImpactGain(normal, velocity, false);
        if (gain > 0.0f) sounds->PlayLanding(gain);
    }
    // Stands outside the branches, so touching a wall in mid-air ends the flying loop just as a
    // landing does.
    sounds->StopFlyingSound();
    // Brings back the loop that OnNotGrounded stopped on leaving the ground.
    if (_skating) sounds->StartSkatingSound();
}

// Stops just the sound and leaves _skating set, because the boost can outlast a jump and the next
// contact needs the flag.
void PlayerSounds::OnNotGrounded() {
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->StopSkatingSound();
}

void PlayerSounds::OnPlayerColorDidChange(TessilColor color, bool initialChange) {
    GameSoundManager* sounds = _gameSoundManager.Get();
    if (sounds == nullptr || initialChange) return;
    // Blue alone has its own sound. A colour added to the enum later would fall into the other
    // branch.
    if (color == TessilColor::Blue)
        sounds->PlayColorSwitchSound0();
    else
        sounds->PlayColorSwitchSound1();
}

void PlayerSounds::OnCoinWasPickedUp() {
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->PlayCoinPickupSound();
}

void PlayerSounds::OnExtraStarWasPickedUp() {
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->PlayExtraStarPickupSound();
}

void PlayerSounds::OnCrystalWasPickedUp() {
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->PlayCrystalPickupSound();
}

void PlayerSounds::OnLateColorSwitchBoost() {
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->PlayLateColorSwitchSound();
}

void PlayerSounds::OnPlayerDidHitDeadlyElement(PlayerController&) {
    GameSoundManager* sounds = _gameSoundManager.Get();
    if (sounds == nullptr) return;
    // Both loops are ended here directly, so they do not play on under the death sound while
    // waiting for their usual end events.
    sounds->StopFlyingSound();
    sounds->StopSkatingSound();
    sounds->PlayDeathSound();
}

void PlayerSounds::OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum type) {
    GameSoundManager* sounds = _gameSoundManager.Get();
    if (sounds == nullptr) return;
    // A pickup type without a branch here plays nothing.
    if (type == SpeedUpPickup::SpeedUpPickupTypeEnum::Skate)
        sounds->PlaySkatePickupSound();
    else if (type == SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt)
        sounds->PlayBoltPickupSound();
}

void PlayerSounds::OnSkatingDidStart() {
    // Set before the ground test and even without a sound manager, so a boost that starts in the
    // air is not lost: OnGroundCollisionEnter starts the loop on contact.
    _skating = true;
    if (GameSoundManager* sounds = _gameSoundManager.Get(); sounds && Grounded()) sounds->StartSkatingSound();
}

void PlayerSounds::OnSkatingDidFinish() {
    // Cleared even when the character is in the air and the loop is already silent; otherwise the
    // next landing would start it again.
    _skating = false;
    if (GameSoundManager* sounds = _gameSoundManager.Get()) sounds->StopSkatingSound();
}
