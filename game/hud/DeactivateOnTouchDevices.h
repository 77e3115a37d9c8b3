#pragma once
// DeactivateOnTouchDevices: a marker for elements hidden on touch devices; it does nothing in this edition
// (kept so scene data can carry it).
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class DeactivateOnTouchDevices : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<DeactivateOnTouchDevices>& t);
    bool ReceivesFrameCalls() const override { return false; }
};
