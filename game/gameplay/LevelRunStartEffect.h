#pragma once
// LevelRunStartEffect: the effect shown while a run begins; pausing ends it at once. Placed in
// MainGameParts' `_startEffect`; a game scene without one is valid.
#include "engine/base/Component.h"

class LevelRunStartEffect : public engine::Behaviour {
public:
    virtual void Finish() = 0;
};
