#pragma once
// FlyingSoundController: the whoosh of a jump. StartSound plays the flying clip once (volume scale
// 0.1, pitch 0.9..1.1 at random) at full gain; after StopSound the gain falls toward 0 by
// min(unscaled frame time × 8, 1) of the way each frame and the source stops below 0.05. Every frame
// the source volume is Volume (the sound setting) × gain. Pause() pauses the source and the fade;
// Play() goes on with both.
#include "game/audio/FadingSoundController.h"

namespace engine {
class AudioClip;
}

class FlyingSoundController : public FadingSoundController {
public:
    static constexpr float kFadeSpeed = 8.0f;
    static constexpr float kVolumeScale = 0.1f;

    static void Describe(engine::TypeInfo<FlyingSoundController>& t);

    void StartSound();
    void StopSound() { _flying = false; }
    void Play();

    bool Flying() const { return _flying; }

    void Update() override;

private:
    engine::AudioClip* _flyingAudioClip = nullptr;
    bool _flying = false;
};
