#pragma once
// LevelRunFinishEffect: the effect played when the player crosses the finish line. The finish
// effect component derives from it and is placed in MainGameParts' `_finishEffect`.
//
//   Present(completion)   completion is called once when the effect ends
// Without an effect the run calls the completion itself after kFallbackDuration real seconds.
#include <functional>

#include "engine/base/Component.h"

class LevelRunFinishEffect : public engine::Behaviour {
public:
    static constexpr float kFallbackDuration = 2.0f;

    virtual void Present(std::function<void()> completion) = 0;
};
