#pragma once
// ActivateOnTouchDevices: a marker for touch-only elements; it does nothing in this edition
// (kept so scene data can carry it).
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class ActivateOnTouchDevices : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ActivateOnTouchDevices>& t);
    bool ReceivesFrameCalls() const override { return false; }
};
