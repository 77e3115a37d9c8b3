// InputModuleSelector: picks the interface input module at creation: it enables
// `_nswitchInputModule` (inert in this edition, NintendoInputModule.h).
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
}

class NintendoInputModule;

class InputModuleSelector : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<InputModuleSelector>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;

    engine::Ref<NintendoInputModule> _nswitchInputModule;
};
