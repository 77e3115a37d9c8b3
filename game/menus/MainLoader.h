#pragma once
// MainLoader: lives in every level scene; at creation it adds the game scene "Main" unless a
// MainGameParts already exists, so opening a level scene always brings the game scene in.
#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class MainLoader : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<MainLoader>& t);
    void Awake() override;
};
