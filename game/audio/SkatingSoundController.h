#pragma once
// SkatingSoundController: the skate loop. StartSound (re)starts the source's own looping clip and
// fades the gain toward _maxGain (0.8); StopSound fades it toward 0 and the source stops below
// 0.05; each frame the gain moves min(unscaled frame time × 12, 1) of the way, and the source volume
// is Volume (the sound setting) × gain. Pause() pauses the source and the fade; Play() goes on with
// the fade and with the source only while skating.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class AudioSource;
template <class T> class TypeInfo;
}

class SkatingSoundController : public engine::Behaviour {
public:
    static constexpr float kFadeSpeed = 12.0f;
    static constexpr float kStopGain = 0.05f;

    static void Describe(engine::TypeInfo<SkatingSoundController>& t);

    void StartSound();
    void StopSound() { _skating = false; }
    void Pause();
    void Play();

    float Volume = 1.0f;
    bool Skating() const { return _skating; }
    float Gain() const { return _gain; }
    engine::AudioSource* audioSource() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _maxGain = 0.8f;
    bool _skating = false;
    float _gain = 0.0f;
};
