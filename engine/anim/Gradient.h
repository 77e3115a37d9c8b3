// Gradient: a colour function over 0..1 given by separate colour keys (rgb) and alpha keys, as used
// by trails and effects in scene data.
//
//   Gradient g;                                     white and opaque everywhere until keys are set
//   g.SetKeys({{Color{1,0,0,1}, 0}, {Color{0,0,1,1}, 1}}, {{1, 0}, {0, 1}});
//   g.mode = GradientMode::Fixed;                   Blend (default) interpolates, Fixed steps
//   Color c = g.Evaluate(0.5f);
//
// Colour keys give rgb (their alpha is ignored), alpha keys give alpha; each set is kept sorted by
// time and evaluated on its own. Blend interpolates linearly between neighbouring keys and holds the
// end keys outside their range. Fixed gives the value of the first key at or after t (the last key
// beyond the end), so a band ends at its key. An empty key set counts as white / opaque.
// Evaluate never allocates.
#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class GradientMode { Blend, Fixed };

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

    Color Evaluate(float time) const;

    GradientMode mode = GradientMode::Blend;

    bool operator==(const Gradient& other) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine
