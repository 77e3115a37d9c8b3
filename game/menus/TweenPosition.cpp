/*
 * Moves an object to a target position with a single named coroutine. SetTargetPos stores the
 * target and starts Tween, which writes a position per frame until the time is up. Both reach the
 * object through Position and SetPosition, so the choice between local and world space is made in
 * one place for reading and for writing. The sequence runs under kTweenName, which is how a new
 * target finds the old run to stop it and how IsTweening sees it.
 */
#include "game/menus/TweenPosition.h"

#include <algorithm>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

namespace {
constexpr const char* kTweenName = "TweenPosition";
}

void TweenPosition::Describe(engine::TypeInfo<TweenPosition>& t) {
    t.Field("_unscaledTime", &TweenPosition::_unscaledTime)
        .Field("_localPosition", &TweenPosition::_localPosition)
        .Field("_duration", &TweenPosition::_duration)
        .Field("_animationCurve", &TweenPosition::_animationCurve)
        .Field("_movedObject", &TweenPosition::_movedObject)
        .Field("_targetPos", &TweenPosition::_targetPos)
        .Method("SetTargetPos", &TweenPosition::SetTargetPos);
}

DICHROMA_COMPONENT(TweenPosition)

engine::GameObject& TweenPosition::MovedObject() const {
    engine::GameObject* moved = _movedObject.Get();
    return moved ? *moved : gameObject();
}

engine::Vector3 TweenPosition::Position() const {
    engine::Transform& t = MovedObject().transform();
    return _localPosition ? t.localPosition() : t.position();
}

void TweenPosition::SetPosition(engine::Vector3 position) const {
    engine::Transform& t = MovedObject().transform();
    if (_localPosition)
        t.SetLocalPosition(position);
    else
        t.SetPosition(position);
}

bool TweenPosition::IsTweening() const { return IsSequenceRunning(kTweenName); }

void TweenPosition::SetTargetPos(engine::Vector3 target) {
    if (target == _targetPos) return;
    _targetPos = target;
    // The old run has to end before the new one starts, or two sequences would write the position
    // in the same frames.
    StopSequence(kTweenName);
    if (!gameObject().activeInHierarchy()) {
        // No sequence can run on an inactive object: the object goes straight to its place.
        SetPosition(_targetPos);
        return;
    }
    StartSequence(Tween(), kTweenName);
}

engine::Sequence TweenPosition::Tween() {
    const engine::Vector3 start = Position();
    float elapsed = 0.0f;
    // The curve is sampled before the time is added, so its end is not reached inside the loop:
    // with a duration of 1 s and frames of 0.25 s it is read at 0, 0.25, 0.5 and 0.75. The write
    // after the loop covers the rest.
    while (elapsed < _duration) {
        const float c = std::clamp(_animationCurve.Evaluate(elapsed / _duration), 0.0f, 1.0f);
        SetPosition(start + (_targetPos - start) * c);
        elapsed += _unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    SetPosition(_targetPos);
}
