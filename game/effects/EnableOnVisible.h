#pragma once
// EnableOnVisible: switches its list of behaviours off at creation, on when its object becomes
// visible to a camera and off again when it becomes invisible to all, and raises
// VisibilityChangedEvent(visible) after each change. Lets costly scenery animate only in view.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class EnableOnVisible : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<EnableOnVisible>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;
    void OnBecameVisible() override { Apply(true); }
    void OnBecameInvisible() override { Apply(false); }

    std::vector<engine::Ref<engine::Behaviour>> _components;
    engine::Event<void(bool)> VisibilityChangedEvent;

private:
    void Apply(bool visible);
};
