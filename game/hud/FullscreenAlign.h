#pragma once
// FullscreenAlign: a marker for elements aligned to the full screen; the layout does it, the component does nothing
// (kept so scene data can carry it).
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class FullscreenAlign : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FullscreenAlign>& t);
    bool ReceivesFrameCalls() const override { return false; }
};
