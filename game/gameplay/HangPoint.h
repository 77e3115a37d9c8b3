#pragma once
// HangPoint: keeps a hanging piece (a rope end, a lamp) pointed at its anchor on another object.
//
// At creation: target offset = (parent's local x, parent's local y, 0.1), in the target node's
// own coordinates; the component is switched on when its object becomes visible and off when it
// becomes invisible to every camera. Every frame while enabled it turns to look at
// _targetNode.TransformPoint(offset).
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Transform;
template <class T> class TypeInfo;
}  // namespace engine

class HangPoint : public engine::Behaviour {
public:
    static constexpr float kDepthOffset = 0.1f;  // world units toward the camera's far side

    static void Describe(engine::TypeInfo<HangPoint>& t);
    void SetTargetNode(engine::Transform* target) { _targetNode = target; }

    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    engine::Ref<engine::Transform> _targetNode;
    engine::Vector3 _targetOffset{};
};
