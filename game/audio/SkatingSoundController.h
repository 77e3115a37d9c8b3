#pragma once
// SkatingSoundController: the skate loop. StartSound (re)starts the source's own looping clip and
// fades the gain toward _maxGain (0.8); StopSound fades it toward 0 and the source stops below
// 0.05; each frame the gain moves min(unscaled frame time × 12, 1) of the way, and the source volume
// is Volume (the sound setting) × gain. Pause() pauses the source and the fade; Play() goes on with
// the fade and with the source only while skating.
#include "game/audio/FadingSoundController.h"

class SkatingSoundController : public FadingSoundController {
public:
    static constexpr float kFadeSpeed = 12.0f;

    static void Describe(engine::TypeInfo<SkatingSoundController>& t);

    void StartSound();
    void StopSound() { _skating = false; }
    void Play();

    bool Skating() const { return _skating; }

    void Update() override;

private:
    float _maxGain = 0.8f;
    bool _skating = false;
};
