/*
 * Adds the named level scene to the running one on Awake; if an EnvironmentManager already exists
 * or the name is empty, nothing is loaded.
 */
#include "game/menus/LevelLoader.h"

#include "engine/data/Reflection.h"

#include "game/gameplay/EnvironmentManager.h"
#include "game/menus/GameScenesManager.h"

void LevelLoader::Awake() {
    if (EnvironmentManager::Instance() == nullptr && !_customLevelSceneName.empty())
        GameScenesManager::LoadSceneAdditive(_customLevelSceneName);
}

void LevelLoader::Describe(engine::TypeInfo<LevelLoader>& t) {
    t.Field("_customLevelSceneName", &LevelLoader::_customLevelSceneName);
}

DICHROMA_COMPONENT(LevelLoader)
