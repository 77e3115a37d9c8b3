#pragma once
// RMSMove: lifts its object with the music's loudness each frame:
// local position = start + (0, clamp((FilteredRMS + _offset) × strength, _min, _max), 0), where
// strength = _strengthBase + a random value in ±_randomStrength/2 chosen at start. On an object with
// a mesh renderer it works only while visible.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
}
class MusicObserver;

class RMSMove : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RMSMove>& t);

    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    float Strength() const { return _strength; }

private:
    float _strengthBase = 1.0f;
    float _randomStrength = 0.0f;
    float _offset = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    engine::Vector3 _startPos{};
    engine::Ref<MusicObserver> _musicObserver;
    float _strength = 1.0f;
    bool _visibilityDriven = false;
};
