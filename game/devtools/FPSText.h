#pragma once
// FPSText: an on-screen frame-rate display, "{0:F2} FPS" averaged over `_updateInterval` seconds
// of game time (real frame times are summed, so the figure is the real rate).
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class UIText;
template <class T> class TypeInfo;
}

class FPSText : public engine::Behaviour {
public:
    // Game seconds of rounding that still count as the interval reached: 120 frames of 1/240 s
    // summed in floats leave a few microseconds over half a second, and no real frame is so short.
    static constexpr float kRoundingAllowance = 1e-5f;

    static void Describe(engine::TypeInfo<FPSText>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    float _updateInterval = 0.5f;  // seconds of game time between two figures
    float _accum = 0;              // real seconds of the frames counted so far
    int32_t _frames = 0;
    float _timeleft = 0;           // game seconds until the next figure
    engine::Ref<engine::UIText> _text;
};
