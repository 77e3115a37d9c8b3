/*
 * Plays one-shot clips at a pitch that depends on how closely the calls follow each other. The
 * pitch for the next call, the time of the last call and the picker carry over between calls. The
 * picker is built once, by Start or by the first PlaySound, whichever comes first.
 */
#include "game/audio/PitchIncreasingSoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/audio/SoundRandom.h"

void PitchIncreasingSoundController::Describe(engine::TypeInfo<PitchIncreasingSoundController>& t) {
    t.Field("_audioSource", &PitchIncreasingSoundController::_audioSource)
        .Field("_maxContinuityInterval", &PitchIncreasingSoundController::_maxContinuityInterval)
        .Field("_pitchChange", &PitchIncreasingSoundController::_pitchChange)
        .Field("_gain", &PitchIncreasingSoundController::_gain)
        .Field("_audioClips", &PitchIncreasingSoundController::_audioClips);
}
DICHROMA_COMPONENT(PitchIncreasingSoundController)

void PitchIncreasingSoundController::Awake() {
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void PitchIncreasingSoundController::Start() { BuildPicker(); }

void PitchIncreasingSoundController::BuildPicker() {
    if (!_audioClipPicker) _audioClipPicker.emplace(_audioClips, kPickInterval);
}

float PitchIncreasingSoundController::Volume() const {
    engine::AudioSource* source = _audioSource.Get();
    // A missing source reads as 0, the same as a muted one.
    return source ? source->volume() : 0.0f;
}

void PitchIncreasingSoundController::SetVolume(float volume) {
    if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
}

void PitchIncreasingSoundController::PlaySound() {
    BuildPicker();  // a coin picked before this component's first frame
    const float now = engine::Time::timeSinceLevelLoad();
    // A gap of exactly the interval still continues the series. With the defaults, calls at 10.0,
    // 10.3 and 10.6 s play at pitch 1.0, 1.1 and 1.2, and one at 11.2 s is back at 1.0.
    if (now - _prevPlayTime > _maxContinuityInterval) _pitch = 1.0f;
    _prevPlayTime = now;
    engine::AudioSource* source = _audioSource.Get();
    if (source != nullptr) source->SetPitch(_pitch);
    std::optional<engine::AudioClip*> clip;
    {
        SoundRandom::Scope scope;
        // BuildPicker at the top guarantees that the optional holds a picker, which this
        // dereference relies on.
        clip = _audioClipPicker->PickRandomObject();
    }
    if (clip && source != nullptr) source->PlayOneShot(*clip, _gain);
    _pitch += _pitchChange;
}
