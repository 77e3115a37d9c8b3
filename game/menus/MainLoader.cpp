/*
 * Loads the main game scene beside a level scene, and skips this when MainGameParts exists so that
 * it is not added twice.
 */
#include "game/menus/MainLoader.h"

#include "engine/data/Reflection.h"

#include "game/gameplay/MainGameParts.h"
#include "game/menus/GameScenesManager.h"

void MainLoader::Awake() {
    if (MainGameParts::Instance() == nullptr) GameScenesManager::LoadSceneAdditive(GameScenesManager::kMainGameSceneName);
}

void MainLoader::Describe(engine::TypeInfo<MainLoader>&) {}

DICHROMA_COMPONENT(MainLoader)
