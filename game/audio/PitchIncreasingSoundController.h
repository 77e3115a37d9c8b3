#pragma once
// PitchIncreasingSoundController: the coin sound, climbing in pitch while coins follow each other
// quickly. PlaySound: a gap of more than _maxContinuityInterval (0.5 s, time since the level loaded)
// since the last call starts the series again at pitch 1; the source takes the current pitch; a clip
// from the picker (never the same twice in a row, at most one per 0.05 s) plays once at volume scale
// _gain; then the pitch rises by _pitchChange (0.1) whether a clip played or not. Volume is the
// source's volume (the sound setting).
#include <optional>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/util/RandomObjectPicker.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T> class TypeInfo;
}

class PitchIncreasingSoundController : public engine::Behaviour {
public:
    static constexpr float kPickInterval = 0.05f;

    static void Describe(engine::TypeInfo<PitchIncreasingSoundController>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void PlaySound();
    float Volume() const;
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }

    void Awake() override;
    void Start() override;

private:
    void BuildPicker();

    engine::Ref<engine::AudioSource> _audioSource;
    float _maxContinuityInterval = 0.5f;
    float _pitchChange = 0.1f;
    float _gain = 1.0f;
    std::vector<engine::AudioClip*> _audioClips;
    std::optional<RandomObjectPicker<engine::AudioClip*>> _audioClipPicker;
    float _pitch = 1.0f;
    float _prevPlayTime = 0.0f;
};
