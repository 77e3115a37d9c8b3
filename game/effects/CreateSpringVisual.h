#pragma once
// CreateSpringVisual: at creation copies the spring template in this object's place (its parent
// and local placement, as CreateFromTemplate) and sets the copy's SpringVisual up with _target
// and _enableOnVisible.
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"

class EnableOnVisible;
namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class CreateSpringVisual : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<CreateSpringVisual>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;

    engine::Ref<engine::GameObject> _springTemplate;
    engine::Ref<engine::Transform> _target;
    engine::Ref<EnableOnVisible> _enableOnVisible;
};
