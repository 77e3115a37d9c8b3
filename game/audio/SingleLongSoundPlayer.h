#pragma once
// SingleLongSoundPlayer: a long sound with a fade in and out (the level complete jingle, the
// fireworks). PlaySound puts _audioClip on the source, plays it and fades the volume to
// LocalSettings.SoundVolume × _volume; StopSound fades it to 0 and then stops the source. A fade moves
// min(scaled frame time × 8, 1) of the way each frame until it is within 0.01 of its target. A new
// fade replaces one still running, so a stop always ends in silence. With _autoStart it plays at
// start; _loop loops the clip.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T> class TypeInfo;
}

class SingleLongSoundPlayer : public engine::Behaviour {
public:
    static constexpr float kFadeSpeed = 8.0f;
    static constexpr float kFadeDoneDistance = 0.01f;

    static void Describe(engine::TypeInfo<SingleLongSoundPlayer>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void PlaySound();
    void StopSound();
    engine::AudioSource* audioSource() const;

    void Awake() override;
    void Start() override;

private:
    engine::Sequence Fade(float target);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::AudioClip* _audioClip = nullptr;
    float _volume = 1.0f;
    bool _autoStart = false;
    bool _loop = false;
};
