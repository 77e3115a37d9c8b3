/*
 * Evaluates keyframed float curves and keeps their keys sorted by time, the order that the binary
 * searches in AddKey and EvaluateInRange depend on. The constructors sort what they are given and
 * AddKey inserts in place, so evaluation never has to sort. Evaluate settles the degenerate curves
 * itself, maps a time outside the keys back into their range by the wrap mode, then hands it to
 * EvaluateInRange for the cubic.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Position of `time` inside [start, start + length] after wrapping; length > 0.
float WrapTime(float time, float start, float length, WrapMode mode) {
    float offset = time - start;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of its first argument, so a time before `start` needs the shift
            // up: with start 0 and length 2, time -0.5 gives -0.5, then 1.5.
            float r = std::fmod(offset, length);
            if (r < 0.0f) r += length;
            return start + r;
        }
        case WrapMode::PingPong: {
            // One period runs forth and back: with start 0 and length 2, time 3 gives r = 3, past
            // the turn, and lands on 4 - 3 = 1.
            float period = 2.0f * length;
            float r = std::fmod(offset, period);
            if (r < 0.0f) r += period;
            return start + (r <= length ? r : period - r);
        }
        case WrapMode::ClampForever:
        default:
            return std::clamp(time, start, start + length);
    }
}

bool KeyTimeLess(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) { SortKeys(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { SortKeys(); }

void AnimationCurve::SortKeys() { std::stable_sort(_keys.begin(), _keys.end(), KeyTimeLess); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would make the slope a division by zero, so the curve shrinks to its start key
    // and `valueEnd` is dropped.
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}};
    return AnimationCurve{{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{{timeStart, value, 0.0f, 0.0f}};
    return AnimationCurve{{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, KeyTimeLess);
    if (at != _keys.end() && at->time == key.time) return -1;
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    float start = _keys.front().time;
    float end = _keys.back().time;
    float length = end - start;
    if (length <= 0.0f) return _keys.front().value;
    // A time exactly on the last key is not wrapped, so a looping curve gives the last key's value
    // there, not the first's.
    if (time < start) time = WrapTime(time, start, length, preWrapMode);
    else if (time > end) time = WrapTime(time, start, length, postWrapMode);
    return EvaluateInRange(time);
}

float AnimationCurve::EvaluateInRange(float time) const {
    // First key strictly after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == _keys.begin()) return _keys.front().value;
    if (next == _keys.end()) return _keys.back().value;
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // Tested before the cubic, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // The search leaves k0.time <= time < k1.time, so dt is above zero even when some keys share a
    // time.
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per second, so dt scales them to the segment. EaseInOut(0, -720, 0.4, 0)
    // at 0.1 has s = 0.25 and h00 = 0.84375, which gives -607.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
    if (preWrapMode != other.preWrapMode || postWrapMode != other.postWrapMode) return false;
    if (_keys.size() != other._keys.size()) return false;
    for (size_t i = 0; i < _keys.size(); ++i) {
        const Keyframe& a = _keys[i];
        const Keyframe& b = other._keys[i];
        if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent || a.outTangent != b.outTangent)
            return false;
    }
    return true;
}

}  // namespace engine
