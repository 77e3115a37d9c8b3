#pragma once
// LevelLoader: lives in the game scene; at creation it adds `_customLevelSceneName` unless an
// EnvironmentManager already exists, so the game scene opened alone still gets a level.
#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class LevelLoader : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelLoader>& t);
    void Awake() override;

private:
    std::string _customLevelSceneName;
};
