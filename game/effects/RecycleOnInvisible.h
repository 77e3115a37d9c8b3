#pragma once
// RecycleOnInvisible: gives its target object back to the object pool when its own object
// becomes invisible to every camera (pooled scenery that scrolled out of view).
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class RecycleOnInvisible : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RecycleOnInvisible>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void OnBecameInvisible() override;

    engine::Ref<engine::GameObject> _target;
};
