/*
 * Drives an audio source's volume from a gain that eases toward a target. Derived classes call
 * Fade once per frame, and Pause disables the component until they enable it again.
 */
#include "game/audio/FadingSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"

void FadingSoundController::Describe(engine::TypeInfo<FadingSoundController>& t) {
    t.Field("_audioSource", &FadingSoundController::_audioSource);
}

engine::AudioSource* FadingSoundController::audioSource() const { return _audioSource.Get(); }

void FadingSoundController::Awake() {
    // A source already assigned is kept.
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void FadingSoundController::Start() {
    if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(0.0f);
}

void FadingSoundController::Pause() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Pause();
    SetEnabled(false);
}

void FadingSoundController::Fade(float target, float speed) {
    engine::AudioSource* source = _audioSource.Get();
    // At speed 8 and 1/60 s, a gain of 1 heading for 0 drops to about 0.867. The cap at 1 stops a
    // long frame from overshooting the target.
    _gain += (target - _gain) * std::min(engine::Time::unscaledDeltaTime() * speed, 1.0f);
    // The approach never quite reaches 0 in small steps, so a threshold ends it. Only a target of
    // exactly 0 stops the source.
    if (target == 0.0f && _gain < kStopGain && source != nullptr && source->isPlaying()) source->Stop();
    if (source != nullptr) source->SetVolume(Volume * _gain);
}
