/*
 * Plays a one-shot clip at full gain and lets it ring until the flying flag drops, then fades it
 * through the base class. StartSound and StopSound only set up the state that Update acts on.
 */
#include "game/audio/FlyingSoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/data/Reflection.h"
#include "game/audio/SoundRandom.h"

void FlyingSoundController::Describe(engine::TypeInfo<FlyingSoundController>& t) {
    t.Base<FadingSoundController>().Field("_flyingAudioClip", &FlyingSoundController::_flyingAudioClip);
}
DICHROMA_COMPONENT(FlyingSoundController)

void FlyingSoundController::StartSound() {
    engine::AudioSource* source = _audioSource.Get();
    if (source != nullptr) {
        // Cuts off a whoosh still sounding from the previous jump, so two do not overlap.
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

// Fade still runs in flight to apply changes of Volume. After StopSound at 60 frames per second,
// the gain falls below 0.05 in about 21 frames.
void FlyingSoundController::Update() {
    // While flying the gain holds at 1: only the fade after StopSound moves it.
    Fade(_flying ? _gain : 0.0f, kFadeSpeed);
}

void FlyingSoundController::Play() {
    if (engine::AudioSource* source = _audioSource.Get()) source->UnPause();
    SetEnabled(true);
}
