/*
 * Builds a running game world for the audio tests and resets the level files and data path
 * afterwards. The constructor prepares the save folder, content root, scene sources, physics and
 * level file before it loads the scene, then runs one frame and looks up the sound objects.
 */
#include "audio/SoundWorld.h"

#include <gtest/gtest.h>

#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/MainGameSetup.h"

SoundWorld::SoundWorld() {
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    engine::Resources::UnloadAll();
    engine::SceneDocument::Install();
    LevelSceneSource::Install();
    std::string error;
    EXPECT_TRUE(engine::PhysicsSystem::Start(std::string(DICHROMA_CONTENT_DIR) + "/project.json", &error)) << error;
    LevelSceneSource::SetLevelFile("Level-0-2", std::string(DICHROMA_TEST_FIXTURES) + "/audio/flat.tmj");
    MainGameSetup::Setup(0, 2);
    EXPECT_TRUE(engine::SceneManager::LoadScene("Level-0-2")) << LevelSceneSource::LastError();
    Frames(1);
    sounds = GameSoundManager::Instance();
    EXPECT_NE(sounds, nullptr);
    // Without a manager the controllers stay null, so tests must assert on sounds first.
    if (sounds) {
        flying = sounds->flyingSoundController();
        skating = sounds->skatingSoundController();
        coins = sounds->coinSoundController();
    }
    music = MusicManager::IsSingletonAvailable() ? MusicManager::Instance() : nullptr;
}

SoundWorld::~SoundWorld() {
    LevelSceneSource::ClearLevelFiles();
    // Members are destroyed after this body, so the path is reset while the folder object still
    // exists.
    engine::Platform::ResetPersistentDataPath();
}
