#pragma once
// BonusIndicator: one bonus label. Whenever it is switched on it waits `_lifeDuration` seconds of
// game time (3) and then goes back to the object pool it came from (or is destroyed when it did
// not come from one).
#include "engine/base/Component.h"
#include "engine/base/Sequence.h"

namespace engine {
template <class T> class TypeInfo;
}

class BonusIndicator : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<BonusIndicator>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void OnEnable() override;

    float _lifeDuration = 3.0f;

private:
    engine::Sequence Live();
};
