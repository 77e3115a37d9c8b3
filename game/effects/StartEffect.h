#pragma once
// StartEffect: opens the view at the start of a run like two curtains sliding apart. Two screen
// rectangles, `_top` and `_bottom`, meet in the middle of the screen at progress 0 and have left
// it by progress 1; the effect then removes its own object.
//
//   Finish()   removes the effect at once (end of the effect; the run calls it when pausing, so a
//              paused game never shows the curtains frozen half open)
//
// Fields (scene data): `_top`, `_bottom` (RectTransforms filling the top and bottom halves: the
// top's lower anchor and the bottom's upper anchor are what moves), `_animationCurve` (opening
// 0..1 over progress 0..1, ease in and out), `_duration` (seconds of game time, 1).
// Every frame: c = curve(elapsed / duration); top lower anchor = (0, 0.5 + c / 2), bottom upper
// anchor = (1, 0.5 − c / 2); then elapsed += scaled frame time. The curtains are closed from
// creation, so the very first frame drawn shows them shut.
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Object.h"
#include "game/gameplay/LevelRunStartEffect.h"

namespace engine {
template <class T> class TypeInfo;
class RectTransform;
}

class StartEffect : public LevelRunStartEffect {
public:
    static void Describe(engine::TypeInfo<StartEffect>& t);

    void Finish() override;
    float ElapsedTime() const { return _elapsedTime; }
    bool Finished() const { return _finished; }

    void Awake() override;
    void Update() override;

    engine::Ref<engine::RectTransform> _top;
    engine::Ref<engine::RectTransform> _bottom;
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float _duration = 1.0f;

private:
    void Place(float opening) const;

    float _elapsedTime = 0.0f;
    bool _finished = false;
};
