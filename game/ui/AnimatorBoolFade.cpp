/*
 * Fades a CanvasGroup to follow an animator's bool. Awake fills in missing references, hashes the
 * names and calls Step with a negative time to take the end state; after that Update steps it by
 * unscaled time. Step settles the trigger latch first, because WantsShown reads it, and then
 * derives alpha and the input flags.
 */
#include "game/ui/AnimatorBoolFade.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"

void AnimatorBoolFade::Describe(engine::TypeInfo<AnimatorBoolFade>& t) {
    t.Field("_animator", &AnimatorBoolFade::_animator)
        .Field("_parameter", &AnimatorBoolFade::_parameter)
        .Field("_shownWhen", &AnimatorBoolFade::_shownWhen)
        .Field("_hideTrigger", &AnimatorBoolFade::_hideTrigger)
        .Field("_fadeSpeed", &AnimatorBoolFade::_fadeSpeed)
        .Field("_canvasGroup", &AnimatorBoolFade::_canvasGroup);
}

DICHROMA_COMPONENT(AnimatorBoolFade)

void AnimatorBoolFade::Awake() {
    if (!_animator) _animator = gameObject().GetComponentInParent<engine::Animator>(true);
    if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    _parameterId = engine::Animator::StringToHash(_parameter);
    _hideTriggerId = _hideTrigger.empty() ? 0 : engine::Animator::StringToHash(_hideTrigger);
    Step(-1.0f);
}

bool AnimatorBoolFade::WantsShown() const {
    const engine::Animator* animator = _animator.Get();
    // Without an animator the value reads as false, so a branch with _shownWhen false is shown.
    const bool value = animator && animator->GetBool(_parameterId);
    return value == _shownWhen && !_hiddenByTrigger;
}

void AnimatorBoolFade::Update() { Step(engine::Time::unscaledDeltaTime()); }

// realSeconds < 0: take the end state at once.
void AnimatorBoolFade::Step(float realSeconds) {
    engine::Animator* animator = _animator.Get();
    if (animator && _hideTriggerId != 0) {
        const bool boolShown = animator->GetBool(_parameterId) == _shownWhen;
        if (boolShown && animator->IsTriggerSet(_hideTriggerId)) _hiddenByTrigger = true;
        if (!boolShown && _hiddenByTrigger) {
            _hiddenByTrigger = false;
            // Left set, the trigger would hide the branch again as soon as the bool returned to
            // its shown value.
            animator->ResetTrigger(_hideTriggerId);
        }
    }
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    const bool shown = WantsShown();
    const float target = shown ? 1.0f : 0.0f;
    if (realSeconds < 0.0f || _fadeSpeed <= 0.0f) {
        group->alpha = target;
    } else {
        const float step = _fadeSpeed * realSeconds;
        // At speed 6 a 0.05 s frame moves alpha by 0.3; the clamp takes 0.8 to 1.0, not 1.1.
        group->alpha = shown ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
    }
    // A fade-out loses input in its first frame, while alpha is still high.
    const bool live = shown && group->alpha >= 1.0f;
    group->interactable = live;
    group->blocksRaycasts = live;
}
