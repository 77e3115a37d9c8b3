#pragma once
// ActivateOnNonTouchDevices: activates `_target` at creation (controller and keyboard hints, the
// non-touch continue button).
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}

class ActivateOnNonTouchDevices : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ActivateOnNonTouchDevices>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;

    engine::Ref<engine::GameObject> _target;
};
