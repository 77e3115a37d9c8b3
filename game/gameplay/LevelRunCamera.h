#pragma once
// LevelRunCamera: what the level run asks of the game camera. The camera follower derives from
// it and is placed in MainGameParts' `_gameCameraFollow`; a run without one has a fixed camera.
//
//   ResetCameraPos()            jump to the followed body at the run start
//   ClearFollowTarget()         stop following (death, leaving)
//   SetTweenTarget(p)           the camera rig's position tween goes toward p (finish: (0, 0, 1))
#include "engine/base/Component.h"
#include "engine/base/Math.h"

class LevelRunCamera : public engine::Behaviour {
public:
    virtual void ResetCameraPos() = 0;
    virtual void ClearFollowTarget() = 0;
    virtual void SetTweenTarget(engine::Vector3 target) = 0;
};
