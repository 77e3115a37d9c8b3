#pragma once
// FadeOnAnimatorBool: fades a full-screen overlay in while a bool of an animator is set, and out
// again when it is cleared, on real time (it runs while the game is paused or slowed). The intro
// sets "FadeToBlack" on the very first start; this turns it into the fade to black before the
// first level.
//
//   _animator        the animator whose bool is watched (scene data)
//   _parameterName   the bool, "FadeToBlack" by default
//   _overlay         the ScreenOverlay drawn over the whole screen, interface included
//   _color           the colour faded to (black); its alpha is the alpha at the end of the fade
//   _fadeDuration    real seconds from clear to full (2.3, the intro's wait), eased in and out
// The overlay's alpha follows the fade's progress every frame; nothing is allocated per frame.
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Animator;
class ScreenOverlay;
template <class T> class TypeInfo;
}

class FadeOnAnimatorBool : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FadeOnAnimatorBool>& t);

    void Awake() override;
    void Update() override;

    // 0 (clear) to 1 (the full colour), before easing.
    float Progress() const { return _progress; }

    engine::Ref<engine::Animator> _animator;
    std::string _parameterName = "FadeToBlack";
    engine::Ref<engine::ScreenOverlay> _overlay;
    engine::Color _color{0.0f, 0.0f, 0.0f, 1.0f};
    float _fadeDuration = 2.3f;

private:
    void Apply();

    int _parameterId = 0;
    float _progress = 0.0f;
};
