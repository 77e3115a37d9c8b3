#pragma once
// DeactivateOnNonTouchDevices: deactivates its own object at creation (touch-only elements).
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class DeactivateOnNonTouchDevices : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<DeactivateOnNonTouchDevices>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override;
};
