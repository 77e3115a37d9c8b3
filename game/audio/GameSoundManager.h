#pragma once
// GameSoundManager: plays the level's effects (one per game scene, GameSoundManager::Instance()).
// All one-shots go to one shared source, so they overlap without making anything per play; the
// flying whoosh, the skate loop and the coin series have players of their own.
//
//   PlayJumpStart 0.4, PlayeDoubleJump 0.2, PlayJumpFromNowhere 0.4, PlayStepSound 0.1..0.3 at random,
//   PlayLanding(g) g × 0.7, PlayBodyHit(g) g × 0.5 limited to 0..1, PlayColorSwitchSound0 (to blue)
//   and PlayColorSwitchSound1 (to red) 0.15, PlayExtraStarPickupSound 0.3, PlayCrystalPickupSound
//   0.1, PlayLateColorSwitchSound 0.4, PlayDeathSound 0.4, PlaySkatePickupSound 0.4,
//   PlayBoltPickupSound 0.8, PlayFinishSound 0.3 (volume scales on top of the sound setting);
//   PlayCoinPickupSound: the coin player's PlaySound.
//   Steps, landings, crystals and the late switch come from pickers: never the same clip twice in a
//   row, and nothing when asked within 0.02 s (steps) or 0.05 s (the others) of the last pick.
//   PauseAllSounds / ResumeAllSounds: the shared source, then the flying and skate players (the coin
//   player is left alone).
// The shared source and the three players follow LocalSettings.SoundVolume and its change event.
// A shared source or player the scene data leaves out is the one on this object or its children.
// Missing clips and players are silent.
#include <optional>
#include <vector>

#include "engine/base/Object.h"
#include "game/core/Singleton.h"
#include "game/util/RandomObjectPicker.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T> class TypeInfo;
}
class FlyingSoundController;
class PitchIncreasingSoundController;
class SkatingSoundController;

class GameSoundManager : public Singleton<GameSoundManager> {
public:
    static constexpr float kStepPickInterval = 0.02f;
    static constexpr float kCrystalPickInterval = 0.05f;
    static constexpr float kLandingPickInterval = 0.05f;
    static constexpr float kLateColorSwitchPickInterval = 0.05f;

    static void Describe(engine::TypeInfo<GameSoundManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void PlayJumpStart();
    void PlayeDoubleJump();
    void PlayJumpFromNowhere();
    void PlayStepSound();
    void PlayLanding(float gain);
    void PlayBodyHit(float gain);
    void PlayColorSwitchSound0();
    void PlayColorSwitchSound1();
    void PlayCoinPickupSound();
    void PlayExtraStarPickupSound();
    void PlayCrystalPickupSound();
    void PlayLateColorSwitchSound();
    void PlayDeathSound();
    void PlaySkatePickupSound();
    void PlayBoltPickupSound();
    void PlayFinishSound();
    void StartFlyingSound();
    void StopFlyingSound();
    void StartSkatingSound();
    void StopSkatingSound();
    void PauseAllSounds();
    void ResumeAllSounds();

    engine::AudioSource* audioSource() const;
    FlyingSoundController* flyingSoundController() const;
    SkatingSoundController* skatingSoundController() const;
    PitchIncreasingSoundController* coinSoundController() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Play(engine::AudioClip* clip, float volumeScale);
    void PlayPicked(std::optional<RandomObjectPicker<engine::AudioClip*>>& picker, float volumeScale);
    void OnSoundVolumeHasChanged(float volume);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<FlyingSoundController> _flyingSoundController;
    engine::Ref<PitchIncreasingSoundController> _coinSoundController;
    engine::Ref<SkatingSoundController> _skatingSoundController;
    engine::AudioClip* _jumpStartAudioClip = nullptr;
    engine::AudioClip* _doubleJumpAudioClip = nullptr;
    engine::AudioClip* _jumpFromNowhereAudioClip = nullptr;
    std::vector<engine::AudioClip*> _stepAudioClips;
    std::vector<engine::AudioClip*> _landingAudioClips;
    std::vector<engine::AudioClip*> _colorSwitchAudioClips;
    std::vector<engine::AudioClip*> _crystalPickupAudioClips;
    std::vector<engine::AudioClip*> _lateColorSwitchAudioClips;
    engine::AudioClip* _deathAudioClip = nullptr;
    engine::AudioClip* _finishAudioClip = nullptr;
    engine::AudioClip* _skatePickupAudioClip = nullptr;
    engine::AudioClip* _boltPickupAudioClip = nullptr;
    engine::AudioClip* _bodyHitAudioClip = nullptr;
    engine::AudioClip* _extraStartAudioClip = nullptr;
    std::optional<RandomObjectPicker<engine::AudioClip*>> _stepAudioClipPicker;
    std::optional<RandomObjectPicker<engine::AudioClip*>> _crystalAudioClipPicker;
    std::optional<RandomObjectPicker<engine::AudioClip*>> _landingAudioClipPicker;
    std::optional<RandomObjectPicker<engine::AudioClip*>> _lateColorSwitchAudioClipPicker;
};
