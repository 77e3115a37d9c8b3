#include "game/audio/SkatingSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"

void SkatingSoundController::Describe(engine::TypeInfo<SkatingSoundController>& t) {
    t.Field("_audioSource", &SkatingSoundController::_audioSource).Field("_maxGain", &SkatingSoundController::_maxGain);
}
DICHROMA_COMPONENT(SkatingSoundController)

engine::AudioSource* SkatingSoundController::audioSource() const { return _audioSource.Get(); }

void SkatingSoundController::Awake() {
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void SkatingSoundController::Start() {
    if (engine::AudioSource* source = _audioSource.Get()) source->SetVolume(0.0f);
}

void SkatingSoundController::StartSound() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
        source->Play();
    }
    _skating = true;
}

void SkatingSoundController::Update() {
    engine::AudioSource* source = _audioSource.Get();
    const float step = std::min(engine::Time::unscaledDeltaTime() * kFadeSpeed, 1.0f);
    if (_skating) {
        _gain += (_maxGain - _gain) * step;
    } else {
        _gain += (0.0f - _gain) * step;
        if (_gain < kStopGain && source != nullptr && source->isPlaying()) source->Stop();
    }
    if (source != nullptr) source->SetVolume(Volume * _gain);
}

void SkatingSoundController::Pause() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Pause();
    SetEnabled(false);
}

void SkatingSoundController::Play() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        if (_skating)
            source->UnPause();
        else if (source->isPaused())
            source->Stop();  // left paused while not skating: it would never be heard again anyway
    }
    SetEnabled(true);
}
