// When the two one-time hint screens are due before a level: from the level's static record and
// the current player's progress.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/HintsManager.h"
#include "support/TempFolder.h"

namespace {

class Hints : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        engine::Resources::SetRoot(std::string(DICHROMA_TEST_FIXTURES) + "/levelrun");
        engine::Resources::UnloadAll();
        _engine = std::make_unique<engine::HeadlessEngine>();
    }
    void TearDown() override {
        _engine.reset();
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        engine::Platform::ResetPersistentDataPath();
    }
    // Stores a finished record for (world, level) with the first `objectives` objectives earned.
    static void Earned(int world, int level, int objectives) {
        GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
            world, level,
            std::make_shared<const LevelDynamicData>(true, 1.0f, objectives > 0, objectives > 1, objectives > 2,
                                                     objectives > 3, 30.0f));
    }

    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
};

}  // namespace

TEST_F(Hints, DueByObjectivesEarnedOnPlayableLevelsOnly) {
    struct Case {
        int world, level;
        int objectives;  // -1: no record stored
        bool speedUpPickups, lateColorSwitch;
    };
    const Case cases[] = {
        {0, 1, -1, false, false},  // never played
        {0, 1, 0, false, false},   {0, 1, 1, true, false}, {0, 1, 2, true, false},
        {0, 1, 3, true, true},     {0, 1, 4, true, false},  // all four: the late-switch hint is not due
        {0, 0, 3, false, false},   // a tutorial never shows hints
        {1, 0, 3, true, true},     // another world's playable level
        {1, 5, -1, false, false},  // levels the static data does not know
        {-1, 0, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level << ", " << c.objectives);
        GameDataManager::Instance();
        if (c.objectives >= 0) Earned(c.world, c.level, c.objectives);
        EXPECT_EQ(HintsManager::ShouldShowSpeedUpPickupsHint(c.world, c.level), c.speedUpPickups);
        EXPECT_EQ(HintsManager::ShouldShowLateColorSwitchHint(c.world, c.level), c.lateColorSwitch);
    }
}

TEST_F(Hints, EachHintIsShownOncePerPlayerAndTheFlagIsSaved) {
    Earned(0, 1, 3);
    ASSERT_TRUE(HintsManager::ShouldShowSpeedUpPickupsHint(0, 1));
    HintsManager::SpeedUpPickupsHintWasShown();
    EXPECT_FALSE(HintsManager::ShouldShowSpeedUpPickupsHint(0, 1));
    EXPECT_FALSE(HintsManager::ShouldShowSpeedUpPickupsHint(1, 0));  // per player, not per level
    EXPECT_TRUE(HintsManager::ShouldShowLateColorSwitchHint(0, 1));
    HintsManager::LateColorSwitchHintWasShown();
    EXPECT_FALSE(HintsManager::ShouldShowLateColorSwitchHint(0, 1));

    // Both flags reach the save file and come back with it.
    GameDataManager::Instance()->Save();
    _engine.reset();
    _engine = std::make_unique<engine::HeadlessEngine>();
    Earned(1, 0, 3);
    EXPECT_FALSE(HintsManager::ShouldShowSpeedUpPickupsHint(1, 0));
    EXPECT_FALSE(HintsManager::ShouldShowLateColorSwitchHint(1, 0));
}
