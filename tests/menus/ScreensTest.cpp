// Where the program starts (the intro) and how the stand-in screens hand over to the next level,
// on the shipped scenes and game data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/core/WorldStaticData.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/WorldSelectionSetup.h"
#include "game/menus/PlaceholderScreen.h"
#include "game/menus/LevelCompleteController.h"
#include "support/HeadlessGameTest.h"

namespace {

class Screens : public HeadlessGameTest {
protected:
    static std::string Active() { return GameScenesManager::ActiveSceneName(); }
};

TEST_F(Screens, TheVeryFirstStartFadesThenOpensTheFirstLevel) {
    ASSERT_TRUE(GameDataManager::CurrentPlayerData()->FirstGameStart());
    engine::SceneManager::LoadScene("Intro");
    // The title card darkens over the 2.3 s, on real time (a paused clock does not hold it).
    auto darkness = [] {
        // Answers -1 when the fade or its image is missing. That is why the first check asks for
        // at least 0: -1 would pass the check for less than 0.05.
        engine::GameObject* fade = engine::GameObject::Find("Fade");
        engine::UIImage* image = fade ? fade->GetComponent<engine::UIImage>() : nullptr;
        return image ? image->color.a : -1.0f;
    };
    _engine->Step(2);
    EXPECT_GE(darkness(), 0.0f);
    EXPECT_LT(darkness(), 0.05f);
    // The frames add up to 2 + 67 = 69, or 1.15 s of the 2.3 s. With the 51 that follow it is 120
    // frames or 2.0 s, where a straight ramp would stand at about 0.87; the fade asked for is
    // already beyond 0.9.
    _engine->Step(67);  // about half way
    EXPECT_GT(darkness(), 0.35f);
    EXPECT_LT(darkness(), 0.65f);
    _engine->Step(51);  // 2.0 s: still fading
    EXPECT_GT(darkness(), 0.9f);
    EXPECT_EQ(Active(), "Intro");
    // Now 150 frames or 2.5 s have passed, which is beyond the end of the fade. The first start is
    // marked as done on the way, so the next start goes to the main menu.
    _engine->Step(30);
    EXPECT_EQ(Active(), "LevelT-0-0");
    EXPECT_FALSE(GameDataManager::CurrentPlayerData()->FirstGameStart());
}

TEST_F(Screens, LaterStartsOpenTheMainMenuAtTheNextFrame) {
    GameDataManager::CurrentPlayerData()->SetFirstGameStart(false);
    engine::SceneManager::LoadScene("Intro");
    // The fade is read after a single frame, while the intro is still the open scene; two frames
    // later the main menu has replaced it.
    _engine->Step(1);
    engine::GameObject* fade = engine::GameObject::Find("Fade");
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->GetComponent<engine::UIImage>(), nullptr);
    EXPECT_EQ(fade->GetComponent<engine::UIImage>()->color.a, 0.0f) << "no fade on later starts";
    _engine->Step(2);
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(Screens, NextLevelRunsThroughWorldsAndStopsAtTheLast) {
    GameDataManager* data = GameDataManager::Instance();
    ASSERT_GE(data->NumberOfWorlds(), 2);
    const int lastOfFirst = data->WorldStaticData(0)->NumberOfLevels() - 1;
    const int lastWorld = data->NumberOfWorlds() - 1;
    const int lastLevel = data->WorldStaticData(lastWorld)->NumberOfLevels() - 1;
    struct Case { int world, level, nextWorld, nextLevel; } cases[] = {
        {0, 0, 0, 1}, {0, lastOfFirst, 1, 0}, {lastWorld, lastLevel, lastWorld, lastLevel}};
    for (const Case& c : cases) {
        // Both start at -1, which is no world or level, so a result that NextLevel did not write
        // would show. After the last level of world 0 comes level 0 of world 1; after the last
        // level of the last world the same level comes back, so a caller gets an existing level
        // there too.
        int w = -1, l = -1;
        PlaceholderScreen::NextLevel(c.world, c.level, w, l);
        EXPECT_EQ(w, c.nextWorld) << c.world << "/" << c.level;
        EXPECT_EQ(l, c.nextLevel) << c.world << "/" << c.level;
    }
}

TEST_F(Screens, LevelCompleteShowsTheRunAndContinuesToTheLevelSelection) {
    // The run is handed over before the scene loads. Its values are followed through: 17.52 is
    // shown as 0:17.520, and world 0 and level 2 reach the level selection's record when Continue
    // is pressed.
    LevelCompleteSetup::Setup(0, 2, 17.52f, 3, 4, 1, 2, false, nullptr);
    engine::SceneManager::LoadScene("LevelCompleteNarrow");
    _engine->Step(1);
    engine::GameObject* time = engine::GameObject::Find("Screen/Content/Result/Time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetComponent<engine::UIText>()->text, "0:17.520");
    engine::GameObject* screenObject = engine::GameObject::Find("Screen");
    ASSERT_NE(screenObject, nullptr);
    LevelCompleteController* screen = screenObject->GetComponent<LevelCompleteController>();
    ASSERT_NE(screen, nullptr);
    screen->ContinueButtonPressed();
    _engine->Step(40);
    EXPECT_EQ(Active(), "LevelSelection");
    EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::MoveUp);
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 0);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 2);
    EXPECT_TRUE(LevelSelectionSetup::GoToNextLevel());
}

// Each receiving scene carries its hand-over record's component, so scene data can give test
// values, and the level complete record is forgotten when its scene closes.
TEST_F(Screens, ReceivingScenesCarryTheirHandOverRecords) {
    struct Case {
        const char* scene;
        bool (*holdsRecord)();
    };
    // The lambdas capture nothing, because holdsRecord is a plain function pointer.
    const Case cases[] = {
        {"LevelSelection", [] { return LevelSelectionSetup::Instance() != nullptr; }},
        {"HintMenu", [] { return HintMenuSetup::Instance() != nullptr; }},
        {"LevelCompleteNarrow", [] { return engine::Object::FindObjectOfType<LevelCompleteSetup>() != nullptr; }},
        {"WorldSelection", [] { return WorldSelectionSetup::Instance() != nullptr; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(c.scene));
        EXPECT_TRUE(c.holdsRecord()) << c.scene;
    }

    LevelCompleteSetup::Setup(0, 2, 17.52f, 3, 4, 1, 2, false, nullptr);
    engine::SceneManager::LoadScene("LevelCompleteNarrow");
    // Loading the scene that shows the run keeps the record. Loading the next one drops it, during
    // the load itself and without a frame in between.
    EXPECT_TRUE(LevelCompleteSetup::IsSet());
    _engine->Step(1);
    engine::SceneManager::LoadScene("LevelSelection");
    EXPECT_FALSE(LevelCompleteSetup::IsSet()) << "closing the level complete scene forgets the run";
}

// The level complete record's test values, given in scene data, are what the screen shows when
// no run handed one over.
TEST_F(Screens, LevelCompleteShowsTheRecordsTestValues) {
    engine::SceneManager::LoadScene("LevelCompleteNarrow");
    // Opening and closing the level complete scene drops a run that something earlier may have
    // left, so the test values have no run to compete with.
    engine::SceneManager::LoadScene("MainMenu");  // no run handed over any more
    ASSERT_FALSE(LevelCompleteSetup::IsSet());
    engine::GameObject* go = engine::GameObject::Create("TestSetup");
    // The object is inactive while its fields are filled through reflection, so the component
    // becomes active with the test values already in place.
    go->SetActive(false);
    auto* setup = go->AddComponent<LevelCompleteSetup>();
    for (const auto& [field, value] : {std::pair<const char*, engine::Json>{"_useTestSetup", true}, {"_worldNum", 0},
                                       {"_levelNum", 3}, {"_time", 19.25}, {"_pickedCoinsCount", 2}, {"_totalCoins", 6}}) {
        std::string error;
        ASSERT_TRUE(engine::SetField(*setup, field, value, &error)) << error;
    }
    go->SetActive(true);
    engine::SceneManager::LoadScene("LevelCompleteNarrow");
    _engine->Step(1);
    auto textOf = [](const char* path) { return engine::GameObject::Find(path)->GetComponent<engine::UIText>()->text; };
    EXPECT_EQ(textOf("Screen/Content/Result/Time"), "0:19.250");
    // Level 3 counts from zero and is shown as 4; world 0 is shown as the numeral I.
    EXPECT_EQ(textOf("Screen/Content/Header/LevelNum"), "I - 4");
    EXPECT_EQ(LevelCompleteSetup::PickedCoinsCount(), 2);
    EXPECT_EQ(LevelCompleteSetup::TotalCoins(), 6);
}

}  // namespace
