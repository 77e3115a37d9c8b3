#pragma once
// EnableEmmisionOnVisible: switches the timed emission of its particle systems off at creation,
// on when its object becomes visible and off when it becomes invisible (live particles finish).
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
template <class T>
class TypeInfo;
}

class EnableEmmisionOnVisible : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<EnableEmmisionOnVisible>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void Awake() override { Apply(false); }
    void OnBecameVisible() override { Apply(true); }
    void OnBecameInvisible() override { Apply(false); }

    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;

private:
    void Apply(bool on);
};
