/*
 * Starts and stops one clip through volume fades. PlaySound and StopSound share a single named
 * sequence, each ending the running fade before starting its own. The source's volume is the only
 * fade state, so a new fade carries on from the level the last one reached.
 */
#include "game/audio/SingleLongSoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/core/LocalSettings.h"

namespace {
constexpr const char* kFadeRoutine = "Fade";
}

void SingleLongSoundPlayer::Describe(engine::TypeInfo<SingleLongSoundPlayer>& t) {
    t.Field("_audioSource", &SingleLongSoundPlayer::_audioSource)
        .Field("_audioClip", &SingleLongSoundPlayer::_audioClip)
        .Field("_volume", &SingleLongSoundPlayer::_volume)
        .Field("_autoStart", &SingleLongSoundPlayer::_autoStart)
        .Field("_loop", &SingleLongSoundPlayer::_loop)
        .Method("PlaySound", &SingleLongSoundPlayer::PlaySound)
        .Method("StopSound", &SingleLongSoundPlayer::StopSound);
}
DICHROMA_COMPONENT(SingleLongSoundPlayer)

engine::AudioSource* SingleLongSoundPlayer::audioSource() const { return _audioSource.Get(); }

void SingleLongSoundPlayer::Awake() {
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (engine::AudioSource* source = _audioSource.Get()) {
        // Silence at first gives the first PlaySound a level to fade in from.
        source->SetVolume(0.0f);
        source->SetLoop(_loop);
    }
}

void SingleLongSoundPlayer::Start() {
    if (_autoStart) PlaySound();
}

void SingleLongSoundPlayer::PlaySound() {
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) return;
    source->SetClip(_audioClip);
    source->Play();
    // Two fades left running together would pull the same volume toward different targets.
    StopSequence(kFadeRoutine);
    // The sound setting is read once here, so a later change is not heard until the next
    // PlaySound.
    StartSequence(Fade(LocalSettings::SoundVolume() * _volume), kFadeRoutine);
}

void SingleLongSoundPlayer::StopSound() {
    StopSequence(kFadeRoutine);
    StartSequence(Fade(0.0f), kFadeRoutine);
}

engine::Sequence SingleLongSoundPlayer::Fade(float target) {
    for (;;) {
        engine::AudioSource* source = _audioSource.Get();
        if (source == nullptr) co_return;
        const float volume = source->volume();
        // Each step covers a share of what remains, so the volume closes in on the target without
        // surely reaching it. This distance ends the fade and the exact target is then set.
        if (std::fabs(volume - target) <= kFadeDoneDistance) {
            source->SetVolume(target);
            // Also applies to PlaySound when the setting or _volume is 0: the source is stopped.
            if (target == 0.0f) source->Stop();
            co_return;
        }
        // The cap prevents overshoot on long frames: 0.2 s × 8 = 1.6 becomes 1 and lands on the
        // target.
        source->SetVolume(volume + (target - volume) * std::min(engine::Time::deltaTime() * kFadeSpeed, 1.0f));
        co_await engine::EndOfFrame{};
    }
}
