// Hand-over records between screens and the scene changes the run and the menus ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LevelSelectionSetup.h"
#include "support/TempFolder.h"

namespace {

// Adds T to a new inactive object, sets its scene-data fields, then activates it (Awake runs).
template <class T>
T* AddConfigured(const char* name, const engine::Json& fields) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string error;
        EXPECT_TRUE(engine::SetField(*component, it.key(), it.value(), &error)) << error;
    }
    go->SetActive(true);
    return component;
}

class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(std::string(DICHROMA_TEST_FIXTURES) + "/levelrun");
        engine::Resources::UnloadAll();
        _engine = std::make_unique<engine::HeadlessEngine>();
        for (const char* name : {"A", "B", "C"})
            engine::SceneManager::RegisterScene(name, [name](engine::Scene& s) {
                engine::GameObject::Create(std::string("In") + name, &s);
            });
    }
    void TearDown() override {
        _engine.reset();
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        engine::Platform::ResetPersistentDataPath();
    }

    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
};

}  // namespace

TEST_F(SceneFlow, LevelCompleteTestSetupStoresTheNewRecordAndHandsOverTheOld) {
    engine::LogCapture log;
    LevelCompleteSetup::Setup(0, 0, 1.0f, 0, 0, 0, 0, false, nullptr);
    AddConfigured<LevelCompleteSetup>("LevelComplete", {{"_useTestSetup", true}, {"_worldNum", 1}, {"_levelNum", 0},
                                                        {"_time", 21.5}, {"_pickedCoinsCount", 3}, {"_totalCoins", 4},
                                                        {"_pickedCrystalsCount", 1}, {"_totalCrystals", 2},
                                                        {"_newFinished", true}, {"_newProgress", 1.0},
                                                        {"_newCoinsObjective", true}, {"_newTime", 21.5},
                                                        {"_oldFinished", false}, {"_oldProgress", 0.4}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Using test setup"));
    EXPECT_TRUE(LevelCompleteSetup::IsUsingTestSetup());
    EXPECT_EQ(LevelCompleteSetup::WorldNum(), 1);
    EXPECT_FLOAT_EQ(LevelCompleteSetup::Time(), 21.5f);
    EXPECT_EQ(LevelCompleteSetup::PickedCoinsCount(), 3);
    EXPECT_EQ(LevelCompleteSetup::TotalCrystals(), 2);
    LevelDynamicData::Ptr current = GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(1, 0);
    EXPECT_TRUE(current->IsFinished());
    EXPECT_TRUE(current->Objective(LevelDynamicData::ObjectiveEnum::Coins));
    ASSERT_NE(LevelCompleteSetup::OldLevelDynamicData(), nullptr);
    EXPECT_FALSE(LevelCompleteSetup::OldLevelDynamicData()->IsFinished());
    EXPECT_FLOAT_EQ(LevelCompleteSetup::OldLevelDynamicData()->Progress(), 0.4f);
}

TEST_F(SceneFlow, LevelCompleteWarnsWhenNoRunSetItAndForgetsItWhenItsSceneCloses) {
    engine::LogCapture log;
    LevelCompleteSetup::Setup(0, 1, 12.0f, 1, 1, 0, 0, false, std::make_shared<const LevelDynamicData>());
    engine::GameObject::Create("LevelComplete")->AddComponent<LevelCompleteSetup>();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "LevelCompleteSetup is not set."));

    engine::SceneManager::LoadScene("A");  // the level complete scene closes
    EXPECT_FALSE(LevelCompleteSetup::IsSet());
    engine::GameObject::Create("LevelCompleteAgain")->AddComponent<LevelCompleteSetup>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LevelCompleteSetup is not set."));
}

TEST_F(SceneFlow, LevelSelectionTestSetupPutsItsValuesInPlace) {
    engine::LogCapture log;
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 0, false);
    AddConfigured<LevelSelectionSetup>("LevelSelection", {{"_useTestSetup", true}, {"_testWorldNum", 1},
                                                          {"_testLevelNum", 0}, {"_testGoToNextLevel", true},
                                                          {"_testIntroAnimationType", "MoveUp"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Using test setup"));
    EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::MoveUp);
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 1);
    EXPECT_TRUE(LevelSelectionSetup::GoToNextLevel());
}

TEST_F(SceneFlow, TheFirstTransitionWinsAndLoadSceneAbandonsAPendingOne) {
    engine::LogCapture log;
    GameScenesManager::TransitionToScene("A", 0.4f);
    GameScenesManager::TransitionToScene("B", 0.4f);  // dropped
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, " >> A"));
    _engine->StepSeconds(0.3f);
    EXPECT_NE(GameScenesManager::ActiveSceneName(), "A");
    _engine->StepSeconds(0.3f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "A");
    EXPECT_FALSE(GameScenesManager::IsInTransition());

    GameScenesManager::TransitionToScene("B", 0.4f);
    _engine->Step();
    GameScenesManager::LoadScene("C");
    EXPECT_FALSE(GameScenesManager::IsInTransition());
    _engine->StepSeconds(1.0f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "C");

    GameScenesManager::LoadSceneAfterDelay("A", 0.2f);
    GameScenesManager::LoadSceneAfterDelay("B", 0.0f);  // dropped
    _engine->StepSeconds(0.3f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "A");
}

TEST_F(SceneFlow, TheGameSceneAloneBringsInItsCustomLevel) {
    engine::SceneManager::RegisterScene("Level-Custom", [](engine::Scene& s) {
        engine::GameObject::Create("Environment", &s)->AddComponent<EnvironmentManager>();
    });
    AddConfigured<LevelLoader>("Loader", {{"_customLevelSceneName", "Level-Custom"}});
    EXPECT_NE(engine::SceneManager::GetSceneByName("Level-Custom"), nullptr);
    EXPECT_NE(EnvironmentManager::Instance(), nullptr);

    // With a level present nothing more is added.
    AddConfigured<LevelLoader>("Loader2", {{"_customLevelSceneName", "A"}});
    EXPECT_EQ(engine::SceneManager::GetSceneByName("A"), nullptr);
}
