// AnimationCurve: a float function of time given by keyframes, for tweens, effects and tuning
// values that designers shape in scene data.
//
//   Keyframe { time, value, inTangent, outTangent }   tangents are slopes (value units per second)
//   AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 0}};  keys are kept sorted by time
//   AnimationCurve::Linear(t0, v0, t1, v1)             straight line between two keys
//   AnimationCurve::EaseInOut(t0, v0, t1, v1)          flat tangents at both ends (smooth start and stop)
//   AnimationCurve::Constant(t0, t1, v)                the same value everywhere
//   curve.Evaluate(t)                                  cubic Hermite between neighbouring keys
//
// Outside the keys the wrap modes decide (preWrapMode before the first key, postWrapMode after the
// last): ClampForever holds the end value, Loop repeats the keyed range, PingPong mirrors it back and
// forth. An empty curve evaluates to 0, a one-key curve to that key's value. An infinite tangent on
// either side of a segment makes it a step: the segment holds its left key's value.
// Evaluate never allocates and is safe to call every frame.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

enum class WrapMode { ClampForever, Loop, PingPong };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts a key in time order and returns its index; a key at an existing time replaces nothing
    // and returns -1 (two keys at one time would make the segment between them undefined).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    void ClearKeys() { _keys.clear(); }

    int length() const { return static_cast<int>(_keys.size()); }
    const std::vector<Keyframe>& keys() const { return _keys; }
    const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    bool operator==(const AnimationCurve& other) const;

private:
    float EvaluateInRange(float time) const;
    void SortKeys();

    std::vector<Keyframe> _keys;
};

}  // namespace engine
