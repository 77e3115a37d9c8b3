#pragma once
// FlyingSoundController: the whoosh of a jump. StartSound plays the flying clip once (volume scale
// 0.1, pitch 0.9..1.1 at random) at full gain; after StopSound the gain falls toward 0 by
// min(unscaled frame time × 8, 1) of the way each frame and the source stops below 0.05. Every frame
// the source volume is Volume (the sound setting) × gain. Pause() pauses the source and the fade;
// Play() goes on with both.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T> class TypeInfo;
}

class FlyingSoundController : public engine::Behaviour {
public:
    static constexpr float kFadeSpeed = 8.0f;
    static constexpr float kStopGain = 0.05f;
    static constexpr float kVolumeScale = 0.1f;

    static void Describe(engine::TypeInfo<FlyingSoundController>& t);

    void StartSound();
    void StopSound() { _flying = false; }
    void Pause();
    void Play();

    float Volume = 1.0f;
    bool Flying() const { return _flying; }
    float Gain() const { return _gain; }
    engine::AudioSource* audioSource() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    engine::AudioClip* _flyingAudioClip = nullptr;
    bool _flying = false;
    float _gain = 0.0f;
};
