#pragma once
// SpringVisual: a coil between a fixed base and a moving target, drawn as a row of ring objects
// (_rings, two or more). Setup(target, enableOnVisible):
//   base point    = this object's point (0, -_length - _offset, 0), in world space, fixed
//   target anchor = this object's world position - (0, _offset, 0), kept in the target's space
// Every frame ring i of n sits at p + (base - p) x i / (n - 1), p = the anchor in world space now,
// so ring 0 follows the target and the last stays at the base. The per-frame update runs only
// while the EnableOnVisible reports the spring visible.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

class EnableOnVisible;
namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class SpringVisual : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SpringVisual>& t);
    void Setup(engine::Transform* target, EnableOnVisible* enableOnVisible);
    void Update() override;
    void OnDestroy() override;

    float _length = 0.2f;
    float _offset = 0.1f;
    std::vector<engine::Ref<engine::Transform>> _rings;

private:
    void OnVisibilityChanged(bool visible) { SetEnabled(visible); }
    engine::Ref<engine::Transform> _target;
    engine::Ref<EnableOnVisible> _enableOnVisible;
    engine::Vector3 _basePoint{};
    engine::Vector3 _targetLocalAnchor{};
    bool _isSetUp = false;
};
