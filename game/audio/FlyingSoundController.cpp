#include "game/audio/FlyingSoundController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/audio/SoundRandom.h"

void FlyingSoundController::Describe(engine::TypeInfo<FlyingSoundController>& t) {
    t.Field("_audioSource", &FlyingSoundController::_audioSource)
        .Field("_flyingAudioClip", &FlyingSoundController::_flyingAudioClip);
}
DICHROMA_COMPONENT(FlyingSoundController)

engine::AudioSource* FlyingSoundController::audioSource() const { return _audioSource.Get(); }

void FlyingSoundController::Awake() {
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void FlyingSoundController::Start() {
    if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(0.0f);
}

void FlyingSoundController::StartSound() {
    engine::AudioSource* source = _audioSource.Get();
    if (source != nullptr) {
        if (source->isPlaying()) source->Stop();
        float pitch = 1.0f;
        {
            SoundRandom::Scope scope;
            pitch = engine::Random::Range(0.9f, 1.1f);
        }
        source->SetPitch(pitch);
        source->PlayOneShot(_flyingAudioClip, kVolumeScale);
    }
    _flying = true;
    _gain = 1.0f;
}

void FlyingSoundController::Update() {
    engine::AudioSource* source = _audioSource.Get();
    if (!_flying) {
        _gain += (0.0f - _gain) * std::min(engine::Time::unscaledDeltaTime() * kFadeSpeed, 1.0f);
        if (_gain < kStopGain && source != nullptr && source->isPlaying()) source->Stop();
    }
    if (source != nullptr) source->SetVolume(Volume * _gain);
}

void FlyingSoundController::Pause() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Pause();
    SetEnabled(false);
}

void FlyingSoundController::Play() {
    if (engine::AudioSource* source = _audioSource.Get()) source->UnPause();
    SetEnabled(true);
}
