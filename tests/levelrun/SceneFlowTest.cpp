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
#include "game/gameplay/MainGameSetup.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/MainGameSceneLoader.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LevelSelectionSetup.h"
#include "support/TempFolder.h"

namespace {

// Adds T to a new inactive object, sets its scene-data fields, then activates it (Awake runs).
template <class T>
T* AddConfigured(const char* name, const engine::Json& fields) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Awake must find the fields already set. Adding the component to an active object would run
    // Awake at once with the default values, so activation waits until the loop is done.
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string error;
        // A field that cannot be set fails the test with the reflection error, but the loop goes
        // on and the object is still activated.
        EXPECT_TRUE(engine::SetField(*component, it.key(), it.value(), &error)) << error;
    }
    go->SetActive(true);
    return component;
}

// Gives each test its own temporary save folder, the fixture resources and a new engine with six
// small scenes. Tests that depend on a static setup record fill it themselves first.
class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // If the path is refused, the assertion ends SetUp and googletest skips the test body.
        // TearDown still runs, and resetting an engine that was never made does nothing.
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(std::string(DICHROMA_TEST_FIXTURES) + "/levelrun");
        engine::Resources::UnloadAll();
        _engine = std::make_unique<engine::HeadlessEngine>();
        for (const char* name : {"A", "B", "C", "HintMenu", "LevelT-0-0", "Level-0-1"})
            engine::SceneManager::RegisterScene(name, [name](engine::Scene& s) {
                // The builder can run long after this loop is over. Capturing the bare pointer by
                // value is enough because it points to a string literal.
                engine::GameObject::Create(std::string("In") + name, &s);
            });
    }
    void TearDown() override {
        // The engine goes first, while the resource root and save path are still the ones it ran
        // with. The folder member is destroyed only after TearDown, so the path is reset before it
        // goes.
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
    // Fills the record with zeros and no old data, so the values expected below can come only from
    // the component's test setup.
    LevelCompleteSetup::Setup(0, 0, 1.0f, 0, 0, 0, 0, false, nullptr);
    // The old and new results differ on purpose (unfinished at 0.4 against finished at 1.0), so
    // swapping the two records would show in the checks below.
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
    // Read from the player's progress, not from the hand-over record: the test setup has to store
    // the new result there as well as show it.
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
    // The capture covers the whole test and the warning was absent before the scene change, so
    // finding it now means this second component caused it.
    engine::GameObject::Create("LevelCompleteAgain")->AddComponent<LevelCompleteSetup>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LevelCompleteSetup is not set."));
}

TEST_F(SceneFlow, LevelSelectionTestSetupPutsItsValuesInPlace) {
    engine::LogCapture log;
    // Starts from None, world 0 and no next level, so each check on the record below fails unless
    // the test setup has replaced the value.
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
    // 0.3 s is short of the 0.4 s transition, so A must not be open yet. The second step brings
    // the sum to 0.6 s.
    _engine->StepSeconds(0.3f);
    EXPECT_NE(GameScenesManager::ActiveSceneName(), "A");
    _engine->StepSeconds(0.3f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "A");
    EXPECT_FALSE(GameScenesManager::IsInTransition());

    GameScenesManager::TransitionToScene("B", 0.4f);
    _engine->Step();
    GameScenesManager::LoadScene("C");
    EXPECT_FALSE(GameScenesManager::IsInTransition());
    // One second is longer than B's 0.4 s, so a transition that was still alive would have
    // replaced C by now.
    _engine->StepSeconds(1.0f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "C");

    GameScenesManager::LoadSceneAfterDelay("A", 0.2f);
    // Without a delay B would open first if it were accepted. Ending on A shows that the earlier
    // request keeps its place even against a shorter one.
    GameScenesManager::LoadSceneAfterDelay("B", 0.0f);  // dropped
    _engine->StepSeconds(0.3f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "A");
}

// The abandoned transition's background load must not stay in the engine's queue, where it
// would hold back every later transition: the game would stay on its screen for good.
TEST_F(SceneFlow, TransitionsAfterALoadSceneThatAbandonedOneStillOpenTheirScenes) {
    GameScenesManager::TransitionToScene("B", 0.4f);
    _engine->Step();
    GameScenesManager::LoadScene("C");
    GameScenesManager::TransitionToScene("A", 0.4f);
    // Two seconds is five times A's transition, so a scene that is still closed afterwards means a
    // blocked queue and not too short a wait.
    _engine->StepSeconds(2.0f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "A");
    EXPECT_FALSE(GameScenesManager::IsInTransition());

    // Also when the abandoned one had already been allowed to activate in this frame.
    GameScenesManager::TransitionToScene("B", 0.0f);
    _engine->Step();
    GameScenesManager::LoadScene("C");
    // Gives B time to turn up late: C has to stay the active scene before the next transition is
    // tried.
    _engine->StepSeconds(0.5f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "C");
    GameScenesManager::TransitionToScene("A", 0.1f);
    _engine->StepSeconds(0.5f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "A");
}

// A level whose map is missing or broken: its own error is logged, the player lands on the
// level selection instead of a screen that waits for ever, and the progress is untouched.
TEST_F(SceneFlow, ALevelThatCannotBeOpenedLeadsBackToTheLevelSelection) {
    // The fixture does not register this scene, and the way back from a failed level needs it to
    // exist.
    engine::SceneManager::RegisterScene("LevelSelection", [](engine::Scene& s) { engine::GameObject::Create("InLevelSelection", &s); });
    // The first function opens a scene, the second tells which names the source knows. This source
    // claims Level-Broken but fails to open it, so the failure comes while opening and not from an
    // unknown name. The returned id is needed to remove the source again.
    const int source = engine::SceneManager::RegisterSceneSource(
        [](std::string_view name, engine::Scene&) {
            if (name != "Level-Broken") return false;
            engine::Log::Error("Level-Broken.tmj: cannot open the file");
            return false;
        },
        [](std::string_view name) { return name == "Level-Broken"; });
    struct Case {
        const char* how;
        void (*open)();
    };
    const Case cases[] = {
        {"at once", [] { GameScenesManager::LoadScene("Level-Broken"); }},
        {"after a delay", [] { GameScenesManager::LoadSceneAfterDelay("Level-Broken", 0.2f); }},
        {"by a transition", [] { GameScenesManager::TransitionToScene("Level-Broken", 0.2f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Leaves the level selection where the previous case ended. Without this the check on the
        // active scene would pass even if nothing happened.
        GameScenesManager::LoadScene("A");
        // A finished record for world 0, level 1, which the last check of the loop expects to find
        // unchanged.
        GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
            0, 1, std::make_shared<const LevelDynamicData>(true, 1.0f, true, false, false, false, 20.0f));
        // A new capture for each case, so the errors logged by an earlier case cannot satisfy the
        // checks of this one.
        engine::LogCapture log;
        c.open();
        _engine->StepSeconds(0.6f);
        EXPECT_EQ(GameScenesManager::ActiveSceneName(), "LevelSelection");
        EXPECT_EQ(GameScenesManager::FailedSceneName(), "Level-Broken");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level-Broken.tmj: cannot open the file"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "The scene 'Level-Broken' could not be opened; back to the level selection."));
        EXPECT_FALSE(GameScenesManager::IsInTransition());
        EXPECT_TRUE(GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished());
    }
    // The loop uses only EXPECT checks, which do not return early, so the source is removed even
    // when a case fails.
    engine::SceneManager::UnregisterSceneSource(source);
}

TEST_F(SceneFlow, TheGameSceneAloneBringsInItsCustomLevel) {
    engine::SceneManager::RegisterScene("Level-Custom", [](engine::Scene& s) {
        engine::GameObject::Create("Environment", &s)->AddComponent<EnvironmentManager>();
    });
    // No engine step follows, so the loader has to bring the level in while it is being activated.
    AddConfigured<LevelLoader>("Loader", {{"_customLevelSceneName", "Level-Custom"}});
    EXPECT_NE(engine::SceneManager::GetSceneByName("Level-Custom"), nullptr);
    EXPECT_NE(EnvironmentManager::Instance(), nullptr);

    // With a level present nothing more is added.
    AddConfigured<LevelLoader>("Loader2", {{"_customLevelSceneName", "A"}});
    // The fixture registers A, so it would be found here if the second loader had asked for it.
    EXPECT_EQ(engine::SceneManager::GetSceneByName("A"), nullptr);
}

TEST_F(SceneFlow, LevelStartShowsAtMostOneDueHintBeforeTheLevel) {
    GameDataManager& data = *GameDataManager::Instance();
    // Objectives fill up in order: with 3 the first three are earned and the fourth is not. With
    // any count the level is stored as finished.
    auto earned = [&](int level, int objectives) {
        data.SetLevelDynamicDataForCurrentPlayer(
            0, level, std::make_shared<const LevelDynamicData>(true, 1.0f, objectives > 0, objectives > 1,
                                                               objectives > 2, objectives > 3, 30.0f));
    };
    // Stepping 0.6 s outlasts the 0.4 s transition, so the name returned is the scene it led to,
    // or the one already open if the start was refused.
    auto start = [&](int level) {
        MainGameSceneLoader::Instance()->LoadMainGameScene(0, level, 0.4f);
        _engine->StepSeconds(0.6f);
        return GameScenesManager::ActiveSceneName();
    };

    EXPECT_EQ(start(1), "Level-0-1");  // nothing earned: no hint
    EXPECT_EQ(MainGameSetup::LevelNum(), 1);

    // Gives the tutorial three objectives, so the missing hint below is not explained by having
    // earned nothing.
    earned(0, 3);
    EXPECT_EQ(start(0), "LevelT-0-0");  // tutorials never show hints

    earned(1, 3);  // both hints due: the boost pickups hint now, the other at the next start
    EXPECT_EQ(start(1), "HintMenu");
    EXPECT_EQ(HintMenuSetup::Hint(), HintsManager::HintsEnum::SpeedUpPickups);
    // The hint screen carries the name of the level that was asked for, so the detour does not
    // lose it.
    EXPECT_EQ(HintMenuSetup::NextSceneName(), "Level-0-1");
    EXPECT_EQ(start(1), "HintMenu");
    EXPECT_EQ(HintMenuSetup::Hint(), HintsManager::HintsEnum::LateColorSwitch);
    // The progress has not changed since the last two starts, so going straight to the level shows
    // that each hint appears only once.
    EXPECT_EQ(start(1), "Level-0-1");

    engine::LogCapture log;
    EXPECT_EQ(start(7), "Level-0-1");  // an unknown level opens nothing
    // Level-0-1 was already open from the start before, so the scene name alone proves little. The
    // single error shows that the request was refused.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SceneFlow, HintTestSetupReplacesTheHint) {
    engine::LogCapture log;
    HintMenuSetup::Setup(HintsManager::HintsEnum::None, "Level-0-1");
    AddConfigured<HintMenuSetup>("Hint", {{"_testHint", "LateColorSwitch"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Using test setup."));
    EXPECT_EQ(HintMenuSetup::Hint(), HintsManager::HintsEnum::LateColorSwitch);
    // The test setup replaces the whole record: the next scene set above is gone too, not just the
    // hint.
    EXPECT_EQ(HintMenuSetup::NextSceneName(), "");
}
