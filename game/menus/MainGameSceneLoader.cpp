/*
 * Turns a world and level number into a scene change. The level's static data supplies the scene
 * name, MainGameSetup receives the choice, and then either the level scene is loaded or a hint
 * screen is opened that is given the name of the level scene.
 */
#include "game/menus/MainGameSceneLoader.h"

#include "engine/data/Reflection.h"

#include <string>

#include "engine/base/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelStaticData.h"
#include "game/gameplay/HintsManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/HintMenuSetup.h"

void MainGameSceneLoader::LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration) {
    GameDataManager* data = GameDataManager::Instance();
    // A missing data manager and an unknown level both give null here, so both return before
    // MainGameSetup is changed.
    const LevelStaticData* level = data ? data->LevelStaticData(worldNum, levelNum) : nullptr;
    if (level == nullptr) {
        engine::Log::Error("Cannot open world " + std::to_string(worldNum) + ", level " + std::to_string(levelNum) +
                           ": the static game data has no such level.");
        return;
    }
    const std::string sceneName = level->SceneName();
    MainGameSetup::Setup(worldNum, levelNum);
    // When both hints are due, the second check is not even made, so the late colour switch hint
    // stays unmarked for a later start.
    if (HintsManager::ShouldShowSpeedUpPickupsHint(worldNum, levelNum)) {
        HintsManager::SpeedUpPickupsHintWasShown();
        HintMenuSetup::Setup(HintsManager::HintsEnum::SpeedUpPickups, sceneName);
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
    } else if (HintsManager::ShouldShowLateColorSwitchHint(worldNum, levelNum)) {
        HintsManager::LateColorSwitchHintWasShown();
        HintMenuSetup::Setup(HintsManager::HintsEnum::LateColorSwitch, sceneName);
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
    } else {
        GameScenesManager::LoadSceneAfterDelay(sceneName, minTransitionDuration);
    }
}

void MainGameSceneLoader::Describe(engine::TypeInfo<MainGameSceneLoader>&) {}

DICHROMA_COMPONENT(MainGameSceneLoader)
