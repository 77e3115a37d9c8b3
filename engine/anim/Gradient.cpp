/*
 * Keeps colour keys and alpha keys sorted by time and evaluates each set with one shared template,
 * so a colour is put together from two independent lookups. The lookup is a binary search that
 * depends on the order SetKeys establishes, and the constructor goes through SetKeys for that
 * reason. Equality compares the mode and just those key values that evaluation reads.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Evaluates one key set; `Get` reads the channel value(s) of a key, `Mix` blends two of them.
template <class Key, class Get, class V>
V EvaluateKeys(const std::vector<Key>& keys, float time, GradientMode mode, Get get, V fallback) {
    if (keys.empty()) return fallback;
    // NaN is taken as time 0, so it reaches neither the search nor the interpolation.
    if (std::isnan(time)) time = 0.0f;
    auto next = std::lower_bound(keys.begin(), keys.end(), time,
                                 [](const Key& k, float t) { return k.time < t; });
    if (next == keys.end()) return get(keys.back());
    // An exact hit returns the key itself. Past this line the time lies strictly between k0 and
    // k1, so the division has a non-zero span even when keys share a time. With keys at 0 and 1,
    // time 0.25 gives s = 0.25.
    if (next == keys.begin() || mode == GradientMode::Fixed || next->time == time) return get(*next);
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    float s = (time - k0.time) / (k1.time - k0.time);
    V a = get(k0);
    V b = get(k1);
    return a + (b - a) * s;
}

// Holds three channels and just the operators the blend needs, which keeps a colour key's own
// alpha out of the result.
struct Rgb {
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
    // Stable, because the order of keys with equal times matters: with two keys at 0.5, Blend
    // gives the first at exactly 0.5 and starts from the second just after it, which makes a hard
    // edge.
    std::stable_sort(_colorKeys.begin(), _colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(_alphaKeys.begin(), _alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Rgb rgb = EvaluateKeys(
        _colorKeys, time, mode, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; },
        Rgb{1.0f, 1.0f, 1.0f});
    float alpha = EvaluateKeys(
        _alphaKeys, time, mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
    return Color{rgb.r, rgb.g, rgb.b, alpha};
}

bool Gradient::operator==(const Gradient& other) const {
    if (mode != other.mode || _colorKeys.size() != other._colorKeys.size() ||
        _alphaKeys.size() != other._alphaKeys.size())
        return false;
    for (size_t i = 0; i < _colorKeys.size(); ++i) {
        const Color& a = _colorKeys[i].color;
        const Color& b = other._colorKeys[i].color;
        if (_colorKeys[i].time != other._colorKeys[i].time || a.r != b.r || a.g != b.g || a.b != b.b)
            return false;
    }
    for (size_t i = 0; i < _alphaKeys.size(); ++i) {
        if (_alphaKeys[i].time != other._alphaKeys[i].time || _alphaKeys[i].alpha != other._alphaKeys[i].alpha)
            return false;
    }
    return true;
}

}  // namespace engine
