/*
 * Turns a skating flag into a fading loop. StartSound and StopSound set the flag, and Update
 * chooses the fade target from it each frame, so a restart during a fade-out simply turns the gain
 * around.
 */
#include "game/audio/SkatingSoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Reflection.h"

void SkatingSoundController::Describe(engine::TypeInfo<SkatingSoundController>& t) {
    t.Base<FadingSoundController>().Field("_maxGain", &SkatingSoundController::_maxGain);
}
DICHROMA_COMPONENT(SkatingSoundController)

void SkatingSoundController::StartSound() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
        source->Play();
    }
    _skating = true;
}

void SkatingSoundController::Update() { Fade(_skating ? _maxGain : 0.0f, kFadeSpeed); }

void SkatingSoundController::Play() {
    if (engine::AudioSource* source = _audioSource.Get()) {
        if (_skating)
            source->UnPause();
        else if (source->isPaused())
            source->Stop();  // left paused while not skating: it would never be heard again anyway
    }
    // Enabled even when not skating, since Update must run for the gain to reach 0.
    SetEnabled(true);
}
