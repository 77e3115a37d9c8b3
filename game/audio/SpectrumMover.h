#pragma once
// SpectrumMover: lifts its object by one raw sample of the music's waveform each frame:
// local position = start + (0, Samples[_sampleNumber] × _strength, 0) (MusicObserver). With
// _randomSampleNumber the sample is picked at start (0..1023). On an object with a mesh renderer it
// works only while visible.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
}
class MusicObserver;

class SpectrumMover : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SpectrumMover>& t);

    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    int _sampleNumber = 32;
    bool _randomSampleNumber = false;
    float _strength = 1.0f;
    engine::Vector3 _startPos{};
    engine::Ref<MusicObserver> _musicObserver;
    bool _visibilityDriven = false;
};
