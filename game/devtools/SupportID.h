#pragma once
// SupportID: the support identifier label. Its start runs a one-frame sequence; this edition has
// no support service, so it shows nothing.
#include "engine/base/Component.h"
#include "engine/base/Sequence.h"

namespace engine {
template <class T> class TypeInfo;
}

class SupportID : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SupportID>& t);

    void Start() override;

private:
    engine::Sequence ShowIdentifier();
};
