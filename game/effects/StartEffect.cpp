/*
 * Moves two screen rectangles apart along a curve over game time, then destroys its own object.
 * Awake places them for progress 0, Update advances them, and both the timer and outside callers
 * end the effect through Finish.
 */
#include "game/effects/StartEffect.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"

void StartEffect::Describe(engine::TypeInfo<StartEffect>& t) {
    t.Field("_top", &StartEffect::_top)
        .Field("_bottom", &StartEffect::_bottom)
        .Field("_animationCurve", &StartEffect::_animationCurve)
        .Field("_duration", &StartEffect::_duration)
        .Method("Finish", &StartEffect::Finish);
}

DICHROMA_COMPONENT(StartEffect)

void StartEffect::Awake() { Place(_animationCurve.Evaluate(0.0f)); }

// An opening of 0.5 puts the top's lower edge at 0.75 and the bottom's upper edge at 0.25.
void StartEffect::Place(float opening) const {
    if (engine::RectTransform* top = _top.Get()) {
        top->anchorMin = engine::Vector2(0.0f, 0.5f + opening / 2.0f);
        top->MarkChanged();
    }
    if (engine::RectTransform* bottom = _bottom.Get()) {
        bottom->anchorMax = engine::Vector2(1.0f, 0.5f - opening / 2.0f);
        bottom->MarkChanged();
    }
}

void StartEffect::Update() {
    if (_finished) return;
    // A zero duration counts as complete, which avoids the division; Finish then follows in the
    // same update.
    const float progress = _duration > 0.0f ? _elapsedTime / _duration : 1.0f;
    Place(_animationCurve.Evaluate(progress));
    _elapsedTime += engine::Time::deltaTime();
    if (_elapsedTime >= _duration) Finish();
}

void StartEffect::Finish() {
    if (_finished) return;
    // Set before the destroy request, so repeated calls and further updates do nothing.
    _finished = true;
    engine::Object::Destroy(&gameObject());
}
