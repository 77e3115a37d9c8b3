/*
 * Moves a linear progress towards 1 or 0 each frame, depending on an animator bool, and writes the
 * eased result into the overlay's colour.
 */
#include "game/menus/FadeOnAnimatorBool.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/render/ScreenOverlay.h"

void FadeOnAnimatorBool::Describe(engine::TypeInfo<FadeOnAnimatorBool>& t) {
    t.Field("_animator", &FadeOnAnimatorBool::_animator)
        .Field("_parameterName", &FadeOnAnimatorBool::_parameterName)
        .Field("_overlay", &FadeOnAnimatorBool::_overlay)
        .Field("_color", &FadeOnAnimatorBool::_color)
        .Field("_fadeDuration", &FadeOnAnimatorBool::_fadeDuration);
}

DICHROMA_COMPONENT(FadeOnAnimatorBool)

void FadeOnAnimatorBool::Awake() {
    // Hashed once here, so a later change of _parameterName has no effect on Update.
    _parameterId = engine::Animator::StringToHash(_parameterName);
    Apply();  // clear from the first drawn frame
}

void FadeOnAnimatorBool::Update() {
    engine::Animator* animator = _animator.Get();
    // Without an animator this is false, so the overlay fades out.
    const bool fadeIn = animator && animator->GetBool(_parameterId);
    // A zero or negative duration cuts at once.
    const float step = _fadeDuration > 0.0f ? engine::Time::unscaledDeltaTime() / _fadeDuration : 1.0f;
    // A bool that flips midway turns the fade round from where it stands.
    _progress = std::clamp(_progress + (fadeIn ? step : -step), 0.0f, 1.0f);
    Apply();
}

void FadeOnAnimatorBool::Apply() {
    engine::ScreenOverlay* overlay = _overlay.Get();
    if (!overlay) return;
    // Smoothstep: progress 0.25 gives 0.0625 × 2.5 = 0.15625, and 0 and 1 stay as they are.
    const float eased = _progress * _progress * (3.0f - 2.0f * _progress);
    overlay->color = engine::Color{_color.r, _color.g, _color.b, _color.a * eased};
}
