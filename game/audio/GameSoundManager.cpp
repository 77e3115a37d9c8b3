/*
 * Sends the level's one-shot effects to one shared source, and passes the flying, skating and coin
 * sounds on to controllers of their own. Awake has to run first: it fills in missing references,
 * builds the clip pickers and applies the volume setting. A fixed effect goes straight to Play
 * with its scale, while a varied one first asks a picker, which may give nothing. The source and
 * the controllers are tested at each use, so a missing one means silence and not a crash.
 */
#include "game/audio/GameSoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/data/Reflection.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SkatingSoundController.h"
#include "game/audio/SoundRandom.h"
#include "game/core/LocalSettings.h"

void GameSoundManager::Describe(engine::TypeInfo<GameSoundManager>& t) {
    // The strings are the registered names of the fields and are separate from the C++
    // identifiers, so renaming a member does not rename its key. The pickers are not listed,
    // because Awake builds them from the clip lists that are.
    t.Field("_audioSource", &GameSoundManager::_audioSource)
        .Field("_flyingSoundController", &GameSoundManager::_flyingSoundController)
        .Field("_coinSoundController", &GameSoundManager::_coinSoundController)
        .Field("_skatingSoundController", &GameSoundManager::_skatingSoundController)
        .Field("_jumpStartAudioClip", &GameSoundManager::_jumpStartAudioClip)
        .Field("_doubleJumpAudioClip", &GameSoundManager::_doubleJumpAudioClip)
        .Field("_jumpFromNowhereAudioClip", &GameSoundManager::_jumpFromNowhereAudioClip)
        .Field("_stepAudioClips", &GameSoundManager::_stepAudioClips)
        .Field("_landingAudioClips", &GameSoundManager::_landingAudioClips)
        .Field("_colorSwitchAudioClips", &GameSoundManager::_colorSwitchAudioClips)
        .Field("_crystalPickupAudioClips", &GameSoundManager::_crystalPickupAudioClips)
        .Field("_lateColorSwitchAudioClips", &GameSoundManager::_lateColorSwitchAudioClips)
        .Field("_deathAudioClip", &GameSoundManager::_deathAudioClip)
        .Field("_finishAudioClip", &GameSoundManager::_finishAudioClip)
        .Field("_skatePickupAudioClip", &GameSoundManager::_skatePickupAudioClip)
        .Field("_boltPickupAudioClip", &GameSoundManager::_boltPickupAudioClip)
        .Field("_bodyHitAudioClip", &GameSoundManager::_bodyHitAudioClip)
        .Field("_extraStartAudioClip", &GameSoundManager::_extraStartAudioClip);
}
DICHROMA_COMPONENT(GameSoundManager)

engine::AudioSource* GameSoundManager::audioSource() const { return _audioSource.Get(); }
FlyingSoundController* GameSoundManager::flyingSoundController() const { return _flyingSoundController.Get(); }
SkatingSoundController* GameSoundManager::skatingSoundController() const { return _skatingSoundController.Get(); }
PitchIncreasingSoundController* GameSoundManager::coinSoundController() const { return _coinSoundController.Get(); }

void GameSoundManager::Awake() {
    // Parts the scene data leaves out are taken from this object and its children.
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (!_flyingSoundController)
        _flyingSoundController = engine::Ref<FlyingSoundController>(GetComponentInChildren<FlyingSoundController>());
    if (!_skatingSoundController)
        _skatingSoundController = engine::Ref<SkatingSoundController>(GetComponentInChildren<SkatingSoundController>());
    if (!_coinSoundController)
        _coinSoundController =
            engine::Ref<PitchIncreasingSoundController>(GetComponentInChildren<PitchIncreasingSoundController>());
    // The pickers wait until Awake because the clip lists are still empty when the object is
    // constructed. Until then the optionals hold nothing and the methods that use them return
    // without a sound.
    _stepAudioClipPicker.emplace(_stepAudioClips, kStepPickInterval);
    _crystalAudioClipPicker.emplace(_crystalPickupAudioClips, kCrystalPickInterval);
    _landingAudioClipPicker.emplace(_landingAudioClips, kLandingPickInterval);
    _lateColorSwitchAudioClipPicker.emplace(_lateColorSwitchAudioClips, kLateColorSwitchPickInterval);
    // The event reports only later changes, so the current setting is applied by hand. This comes
    // after the references are filled in, since the handler skips those that are null.
    OnSoundVolumeHasChanged(LocalSettings::SoundVolume());
    LocalSettings::SoundVolumeHasChangedEvent.Add(this, &GameSoundManager::OnSoundVolumeHasChanged);
}

void GameSoundManager::OnDestroy() {
    // Must name the same object and method as the Add in Awake; a subscription left behind would
    // call into a destroyed object.
    LocalSettings::SoundVolumeHasChangedEvent.Remove(this, &GameSoundManager::OnSoundVolumeHasChanged);
}

// The shared source keeps the setting as its own volume, and the one-shot scales multiply it: with
// the setting at 0.5, a jump at scale 0.4 is heard at 0.2.
void GameSoundManager::OnSoundVolumeHasChanged(float volume) {
    if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
    if (SkatingSoundController* skating = _skatingSoundController.Get()) skating->Volume = volume;
    if (FlyingSoundController* flying = _flyingSoundController.Get()) flying->Volume = volume;
    if (PitchIncreasingSoundController* coins = _coinSoundController.Get()) coins->SetVolume(volume);
}

// Common end of the one-shot paths. Only the source is tested here; a null clip is handed on to
// PlayOneShot as it is.
void GameSoundManager::Play(engine::AudioClip* clip, float volumeScale) {
    if (engine::AudioSource* source = _audioSource.Get()) source->PlayOneShot(clip, volumeScale);
}

void GameSoundManager::PlayPicked(std::optional<RandomObjectPicker<engine::AudioClip*>>& picker, float volumeScale) {
    if (!picker) return;
    // Declared outside the block so that the pick outlives the random scope.
    std::optional<engine::AudioClip*> clip;
    {
        // The scope covers just the draw and ends with the block, so Play runs outside it.
        SoundRandom::Scope scope;
        clip = picker->PickRandomObject();
    }
    // Tests whether the picker gave anything at all, not whether the clip pointer it gave is null.
    if (clip) Play(*clip, volumeScale);
}

void GameSoundManager::PlayJumpStart() { Play(_jumpStartAudioClip, 0.4f); }
void GameSoundManager::PlayeDoubleJump() { Play(_doubleJumpAudioClip, 0.2f); }
void GameSoundManager::PlayJumpFromNowhere() { Play(_jumpFromNowhereAudioClip, 0.4f); }

// Does not use PlayPicked because the volume is random too, and both draws belong in the same
// SoundRandom scope.
void GameSoundManager::PlayStepSound() {
    if (!_stepAudioClipPicker) return;
    std::optional<engine::AudioClip*> clip;
    float volume = 0.0f;
    {
        SoundRandom::Scope scope;
        clip = _stepAudioClipPicker->PickRandomObject();
        // Drawn only after a successful pick, so a refused step uses up no random number for its
        // volume.
        if (clip) volume = engine::Random::Range(0.1f, 0.3f);
    }
    if (clip) Play(*clip, volume);
}

// The gain is scaled but not limited here: 0.5 gives 0.35, and 2 gives 1.4.
void GameSoundManager::PlayLanding(float gain) { PlayPicked(_landingAudioClipPicker, gain * 0.7f); }
// Limited at both ends: a gain of 1.2 gives 0.6, a gain of 3 would give 1.5 and is cut to 1, and a
// negative gain gives 0.
void GameSoundManager::PlayBodyHit(float gain) { Play(_bodyHitAudioClip, std::clamp(gain * 0.5f, 0.0f, 1.0f)); }

// The two switch sounds are told apart only by their place in the list, so reordering the clips
// swaps them.
void GameSoundManager::PlayColorSwitchSound0() {
    if (!_colorSwitchAudioClips.empty()) Play(_colorSwitchAudioClips[0], 0.15f);
}
void GameSoundManager::PlayColorSwitchSound1() {
    // Needs a second entry; with a single clip in the list this sound is silent while the other
    // still plays.
    if (_colorSwitchAudioClips.size() > 1) Play(_colorSwitchAudioClips[1], 0.15f);
}

// No scale is given here; the coin controller gets its loudness from SetVolume in the volume
// handler.
void GameSoundManager::PlayCoinPickupSound() {
    if (PitchIncreasingSoundController* coins = _coinSoundController.Get()) coins->PlaySound();
}

void GameSoundManager::PlayExtraStarPickupSound() { Play(_extraStartAudioClip, 0.3f); }
// The picker may refuse: two crystals taken 0.03 s apart give one sound, as the second falls
// within the 0.05 s interval.
void GameSoundManager::PlayCrystalPickupSound() { PlayPicked(_crystalAudioClipPicker, 0.1f); }
void GameSoundManager::PlayLateColorSwitchSound() { PlayPicked(_lateColorSwitchAudioClipPicker, 0.4f); }
void GameSoundManager::PlayDeathSound() { Play(_deathAudioClip, 0.4f); }
void GameSoundManager::PlaySkatePickupSound() { Play(_skatePickupAudioClip, 0.4f); }
void GameSoundManager::PlayBoltPickupSound() { Play(_boltPickupAudioClip, 0.8f); }
void GameSoundManager::PlayFinishSound() { Play(_finishAudioClip, 0.3f); }

void GameSoundManager::StartFlyingSound() {
    if (FlyingSoundController* flying = _flyingSoundController.Get()) flying->StartSound();
}
void GameSoundManager::StopFlyingSound() {
    if (FlyingSoundController* flying = _flyingSoundController.Get()) flying->StopSound();
}
void GameSoundManager::StartSkatingSound() {
    if (SkatingSoundController* skating = _skatingSoundController.Get()) skating->StartSound();
}
void GameSoundManager::StopSkatingSound() {
    if (SkatingSoundController* skating = _skatingSoundController.Get()) skating->StopSound();
}

void GameSoundManager::PauseAllSounds() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Pause();
    if (FlyingSoundController* flying = _flyingSoundController.Get()) flying->Pause();
    if (SkatingSoundController* skating = _skatingSoundController.Get()) skating->Pause();
}

// Has to cover the same three players as PauseAllSounds, or one of them would stay paused. The
// controllers are resumed with Play and not with StartSound, which is kept for beginning a sound.
void GameSoundManager::ResumeAllSounds() {
    if (engine::AudioSource* source = _audioSource.Get()) source->UnPause();
    if (FlyingSoundController* flying = _flyingSoundController.Get()) flying->Play();
    if (SkatingSoundController* skating = _skatingSoundController.Get()) skating->Play();
}
