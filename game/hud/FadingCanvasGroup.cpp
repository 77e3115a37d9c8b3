/*
 * Moves the group's alpha toward `Alpha` by a share of the remaining gap each frame; whoever wants
 * a fade sets `Alpha` and the easing follows.
 */
#include "game/hud/FadingCanvasGroup.h"

#include <algorithm>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"

void FadingCanvasGroup::Describe(engine::TypeInfo<FadingCanvasGroup>& t) {
    t.Field("Alpha", &FadingCanvasGroup::Alpha)
        .Field("_smooth", &FadingCanvasGroup::_smooth)
        .Field("_canvasGroup", &FadingCanvasGroup::_canvasGroup);
}

DICHROMA_COMPONENT(FadingCanvasGroup)

void FadingCanvasGroup::Awake() {
    if (!_canvasGroup) _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
}

void FadingCanvasGroup::Update() {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Easing alone gets ever closer to 0 without settling there, so the tail is cut off.
    if (Alpha == 0.0f && group->alpha < 0.01f) {
        group->alpha = 0.0f;
        return;
    }
    // With a frame of 0.05 s and the default 4, the step is 0.2: from 1 toward 0, alpha becomes
    // 0.8.
    group->alpha += (Alpha - group->alpha) * std::min(engine::Time::deltaTime() * _smooth, 1.0f);
}
