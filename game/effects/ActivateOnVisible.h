#pragma once
// ActivateOnVisible: deactivates its list of objects at creation, activates them when its own
// object becomes visible and deactivates them when it becomes invisible.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class ActivateOnVisible : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ActivateOnVisible>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override { Apply(false); }
    void OnBecameVisible() override { Apply(true); }
    void OnBecameInvisible() override { Apply(false); }

    std::vector<engine::Ref<engine::GameObject>> _objects;

private:
    void Apply(bool active);
};
