#pragma once
// TweenPosition: moves an object to a target position along a curve over a fixed time. The game
// camera rig uses it to pull back while paused and to zoom in on finishing.
//
//   TargetPos() / SetTargetPos(p)   setting the current target does nothing; a new target
//                                   (re)starts the tween from where the object is now
//   SetTweenTarget(p)               the same, as the level run asks for it
//
// Fields (scene data):
//   _unscaledTime     true: the tween runs on real time (it moves while the game is paused)
//   _localPosition    true: positions are local to the moved object's parent
//   _duration         seconds (1)
//   _animationCurve   progress 0..1 over normalised time 0..1 (ease in and out); clamped to 0..1
//   _movedObject      the object moved (empty: this component's own object)
//   _targetPos        the position the object rests at when no tween runs
// The tween: each frame the object is put at start + (target − start) × curve(elapsed / duration),
// then the frame time is added and the tween waits for the end of the frame; once elapsed reaches
// the duration the object is put exactly at the target. A duration of 0 or less puts it there at
// once.
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/gameplay/LevelRunCameraTween.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class TweenPosition : public LevelRunCameraTween {
public:
    static void Describe(engine::TypeInfo<TweenPosition>& t);

    engine::Vector3 TargetPos() const { return _targetPos; }
    void SetTargetPos(engine::Vector3 target);
    void SetTweenTarget(engine::Vector3 target) override { SetTargetPos(target); }
    bool IsTweening() const;

    bool _unscaledTime = false;
    bool _localPosition = false;
    float _duration = 1.0f;
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::GameObject> _movedObject;

private:
    engine::Sequence Tween();
    engine::GameObject& MovedObject() const;
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 position) const;

    engine::Vector3 _targetPos{0.0f, 0.0f, 0.0f};
};
