#pragma once
// LevelRunDeathEffect: the overlay played when a run ends by death or by leaving. The death
// effect component derives from it and is placed in MainGameParts' `_deathEffect`.
//
//   Present(duration, changeTimeScale, completion)
//       duration: seconds of real (unscaled) time; changeTimeScale: the effect also drives the
//       game time scale and shakes the camera; completion: called once when it ends.
// Without an effect the run calls the completion itself after `duration` real seconds.
#include <functional>

#include "engine/base/Component.h"

class LevelRunDeathEffect : public engine::Behaviour {
public:
    virtual void Present(float duration, bool changeTimeScale, std::function<void()> completion) = 0;
};
