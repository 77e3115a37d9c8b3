#pragma once
// FadingCanvasGroup: eases a CanvasGroup's alpha toward a target every frame.
//
//   Alpha        the target (public; 0..1)
//   _smooth      fraction of the gap closed per second (4): each frame the alpha moves
//                min(frame time × _smooth, 1) of the way
// A target of 0 snaps the alpha to exactly 0 once it is below 0.01. The group is the one on this
// object unless `_canvasGroup` names another. Frame time is game time (scaled).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class CanvasGroup;
}

class FadingCanvasGroup : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FadingCanvasGroup>& t);

    void Awake() override;
    void Update() override;

    float Alpha = 1.0f;
    float _smooth = 4.0f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
