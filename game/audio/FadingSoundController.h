#pragma once
// FadingSoundController: what the flying and skating sound controllers share: an audio source
// (the object's own when none is given) whose volume is Volume (the sound setting) × a gain that
// eases toward a target each frame by min(unscaled frame time × speed, 1) of the way; while it
// fades out, the source stops once the gain is below kStopGain. Pause() pauses the source and the
// fade; the controllers' Play() goes on with them.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class AudioSource;
template <class T> class TypeInfo;
}

class FadingSoundController : public engine::Behaviour {
public:
    static constexpr float kStopGain = 0.05f;

    static void Describe(engine::TypeInfo<FadingSoundController>& t);

    float Volume = 1.0f;
    float Gain() const { return _gain; }
    engine::AudioSource* audioSource() const;

    void Awake() override;
    void Start() override;
    void Pause();

protected:
    // One frame of the fade toward `target` at `speed` (1/s), then the source volume.
    void Fade(float target, float speed);

    engine::Ref<engine::AudioSource> _audioSource;
    float _gain = 0.0f;
};
