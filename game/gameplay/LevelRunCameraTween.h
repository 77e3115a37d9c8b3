#pragma once
// LevelRunCameraTween: what the level run asks of the camera rig's position tween. The tween
// component derives from it and is placed in MainGameParts' `_gameCameraTweenPosition`; a run
// without one leaves the rig where the camera follower put it.
//
//   SetTweenTarget(p)   the rig's position tween goes toward p (on finishing: (0, 0, 1))
#include "engine/base/Component.h"
#include "engine/base/Math.h"

class LevelRunCameraTween : public engine::Behaviour {
public:
    virtual void SetTweenTarget(engine::Vector3 target) = 0;
};
