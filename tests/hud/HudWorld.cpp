/*
 * Puts the shipped game scene into a running state for the HUD tests and finds its live objects
 * for them. The constructor works in a fixed order: save folder and content root first, then the
 * scene sources, physics and level file, then the caller's changes to the stored data, and the
 * scene load last. The accessors keep no pointers but search on each call, so they follow objects
 * that appear or vanish during a test.
 */
#include "HudWorld.h"

#include <gtest/gtest.h>

#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/effects/StartEffect.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseManager.h"
#include "game/hud/PauseMenuManager.h"
#include "game/menus/TweenPosition.h"

HudWorld::HudWorld(const std::string& sceneName, int worldNum, int levelNum, void (*beforeLoad)(GameDataManager&)) {
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    engine::Resources::UnloadAll();
    engine::SceneDocument::Install();
    LevelSceneSource::Install();
    std::string error;
    EXPECT_TRUE(engine::PhysicsSystem::Start(std::string(DICHROMA_CONTENT_DIR) + "/project.json", &error)) << error;
    LevelSceneSource::SetLevelFile(sceneName, std::string(DICHROMA_TEST_FIXTURES) + "/hud/pause.tmj");
    // Runs before the setup and the load, so records changed here are in place when the level
    // starts.
    if (beforeLoad) beforeLoad(Data());
    MainGameSetup::Setup(worldNum, levelNum);
    EXPECT_TRUE(engine::SceneManager::LoadScene(sceneName)) << LevelSceneSource::LastError();
    Frames(1);
}

// This body runs before the members are destroyed, so the data path is reset while the temporary
// folder still exists.
HudWorld::~HudWorld() {
    LevelSceneSource::ClearLevelFiles();
    engine::Platform::ResetPersistentDataPath();
}

GameplayManager* HudWorld::Run() const { return engine::Object::FindObjectOfType<GameplayManager>(); }

// Without a run the state is Undefined, so a test's comparison fails instead of reading through
// null.
GameplayManager::GameStateEnum HudWorld::State() const {
    GameplayManager* run = Run();
    return run ? run->GameState() : GameplayManager::GameStateEnum::Undefined;
}

HUDManager* HudWorld::Hud() const {
    CoreManagers* core = CoreManagers::Instance();
    return core ? dynamic_cast<HUDManager*>(core->HUDManager()) : nullptr;
}

PauseManager* HudWorld::Pause() const {
    CoreManagers* core = CoreManagers::Instance();
    return core ? dynamic_cast<PauseManager*>(core->PauseManager()) : nullptr;
}

PauseMenuManager* HudWorld::Menu() const {
    PauseManager* pause = Pause();
    return pause ? pause->PauseMenu() : nullptr;
}

StartEffect* HudWorld::Start() const {
    MainGameParts* parts = MainGameParts::Instance();
    return parts ? dynamic_cast<StartEffect*>(parts->StartEffect()) : nullptr;
}

TweenPosition* HudWorld::CameraTween() const {
    MainGameParts* parts = MainGameParts::Instance();
    return parts ? dynamic_cast<TweenPosition*>(parts->GameCameraTweenPosition()) : nullptr;
}

// There is no null result here: the data manager must already exist.
GameDataManager& HudWorld::Data() const { return *GameDataManager::Instance(); }
