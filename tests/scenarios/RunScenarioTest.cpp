// Whole runs of small fixture maps through the headless simulation, as `dichroma simulate` plays
// them: what a death, a checkpoint, the finish, earned objectives, boosts, areas and a pause do
// to the run's result and to the progress kept in the data folder between runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameDynamicData.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/TimeManager.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/util/LevelSimulation.h"
#include "support/TempFolder.h"

using Objective = LevelDynamicData::ObjectiveEnum;

namespace {

// The fixture maps are played as this level: world 0, level 2, not a tutorial, so every
// objective counts.
constexpr const char* kLevel = "Level-0-2";
constexpr int kWorldNum = 0, kLevelNum = 2;

std::string Fixture(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/scenarios/" + name; }

// Plays a fixture map with its progress in `data` (kept between runs, as --data-dir keeps it).
LevelSimulation::Result Simulate(const TempFolder& data, const char* map, const char* script = "",
                                 float maxSeconds = 60.0f, std::function<void(int frame)> afterFrame = {}) {
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(data.Path().string()));
    LevelSceneSource::SetLevelFile(kLevel, Fixture(map));
    LevelSimulation::Options options;
    options.sceneName = kLevel;
    options.maxSeconds = maxSeconds;
    options.afterFrame = std::move(afterFrame);
    std::string error;
    EXPECT_TRUE(InputScript::Parse(script, options.script, error)) << error;
    LevelSimulation::Result result;
    EXPECT_TRUE(LevelSimulation::Run(options, result, error)) << error;
    LevelSceneSource::ClearLevelFiles();
    return result;
}

// The level's record as the save file in `data` holds it (nullptr without a save file).
LevelDynamicData::Ptr SavedRecord(const TempFolder& data) {
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(data.Path().string()));
    GameDynamicData::Ptr saved = GameDataManager::LoadGameDynamicData();
    engine::Platform::ResetPersistentDataPath();
    if (!saved) return nullptr;
    return saved->CurrentPlayerData()->WorldData(kWorldNum)->LevelData(kLevelNum);
}

std::vector<LevelSimulation::Event> Events(const LevelSimulation::Result& r, const std::string& event,
                                           const std::string& kind = {}) {
    std::vector<LevelSimulation::Event> found;
    for (const auto& e : r.events)
        if (e.event == event && (kind.empty() || e.kind == kind)) found.push_back(e);
    return found;
}

}  // namespace

TEST(RunScenario, DeathWithoutCheckpointEndsTheRunAndKeepsItsPartialProgress) {
    TempFolder data;
    LevelSimulation::Result r = Simulate(data, "death.tmj");
    ASSERT_TRUE(r.dead);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.timeout);
    EXPECT_EQ(r.deaths, 1);
    EXPECT_EQ(r.respawns, 0);
    ASSERT_EQ(Events(r, "death").size(), 1u);
    EXPECT_EQ(r.events.back().event, "death");
    EXPECT_EQ(r.coinsPicked, 1);
    // It died where the red floor begins (x = 10), start at 1, finish centred at 24.
    const float x = r.events.back().x;
    EXPECT_GT(x, 9.5f);
    EXPECT_LT(x, 11.0f);
    EXPECT_NEAR(r.progress, (x - 1.0f) / 23.0f, 0.01f);

    // The partial progress reached the save file when the program quit: unfinished, no
    // objective (the coin was picked, but the run did not finish), no time.
    LevelDynamicData::Ptr saved = SavedRecord(data);
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->Progress(), r.progress);
    EXPECT_FALSE(saved->IsFinished());
    EXPECT_EQ(saved->NumberOfCompletedObjectives(), 0);
    EXPECT_EQ(saved->Time(), 0.0f);

    // A later death nearer the start never lowers it.
    Simulate(data, "death.tmj", "", 0.5f);
    EXPECT_FLOAT_EQ(SavedRecord(data)->Progress(), r.progress);
}

TEST(RunScenario, DeathWithCheckpointRespawnsThereWithTheClockAndPickupsKept) {
    TempFolder data;
    LevelSimulation::Result r = Simulate(data, "checkpoint-coin.tmj", "", 4.0f);
    EXPECT_FALSE(r.dead);
    ASSERT_TRUE(r.timeout);
    EXPECT_GE(r.deaths, 2);
    EXPECT_EQ(r.respawns, r.deaths);
    // The checkpoint is passed once, then entered again by every respawn in it.
    const auto checkpoints = Events(r, "checkpoint");
    ASSERT_FALSE(checkpoints.empty());
    EXPECT_LT(checkpoints[0].time, Events(r, "death")[0].time);
    // The coin was picked once before the checkpoint and stays picked through every respawn.
    EXPECT_EQ(r.coinsPicked, 1);
    EXPECT_EQ(r.coinsTotal, 1);

    // The clock runs on through every death: event times only grow, and the run ends on its
    // own time limit.
    float last = -1.0f;
    for (const auto& e : r.events) {
        EXPECT_GE(e.time, last) << e.event << " at frame " << e.frame;
        last = e.time;
    }
    const auto respawns = Events(r, "respawn");
    ASSERT_GE(respawns.size(), 2u);
    EXPECT_GT(respawns[1].time, respawns[0].time + 0.3f);
    for (const auto& e : respawns) EXPECT_NEAR(e.x, 6.5f, 0.01f);  // the checkpoint's centre
    EXPECT_NEAR(r.time, 4.0f, 0.03f);
    // Nothing is saved at a checkpoint or a respawn: the run neither died for good nor finished.
    LevelDynamicData::Ptr saved = SavedRecord(data);
    if (saved) {
        EXPECT_FLOAT_EQ(saved->Progress(), 0.0f);
    }
}

TEST(RunScenario, FinishMergesSavesAndHandsOverTheRecordFromBeforeTheMerge) {
    TempFolder data;
    const LevelSimulation::Result death = Simulate(data, "death.tmj");
    ASSERT_TRUE(death.dead);

    LevelSimulation::Result r = Simulate(data, "area-push.tmj");
    ASSERT_TRUE(r.finished);
    EXPECT_FLOAT_EQ(r.progress, 1.0f);
    EXPECT_EQ(r.scoreMs, GameplayManager::ScoreForTime(r.time));
    ASSERT_EQ(Events(r, "finish").size(), 1u);
    EXPECT_EQ(Events(r, "finish")[0].time, r.time);

    // The reported time is the run's own: the one saved and handed over, to the bit.
    ASSERT_TRUE(LevelCompleteSetup::IsSet());
    EXPECT_EQ(LevelCompleteSetup::Time(), r.time);
    EXPECT_EQ(LevelCompleteSetup::WorldNum(), kWorldNum);
    EXPECT_EQ(LevelCompleteSetup::LevelNum(), kLevelNum);
    EXPECT_EQ(LevelCompleteSetup::TotalCoins(), 0);
    // The hand-over record is the one from before this run: the earlier death's progress.
    ASSERT_NE(LevelCompleteSetup::OldLevelDynamicData(), nullptr);
    EXPECT_FALSE(LevelCompleteSetup::OldLevelDynamicData()->IsFinished());
    EXPECT_FLOAT_EQ(LevelCompleteSetup::OldLevelDynamicData()->Progress(), death.progress);

    LevelDynamicData::Ptr saved = SavedRecord(data);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->IsFinished());
    EXPECT_FLOAT_EQ(saved->Progress(), 1.0f);
    EXPECT_EQ(saved->Time(), r.time);

    // A slower finish keeps the best time, and hands over the record of the first finish.
    const LevelSimulation::Result slower = Simulate(data, "plain.tmj");
    ASSERT_TRUE(slower.finished);
    ASSERT_GT(slower.time, r.time);
    EXPECT_EQ(LevelCompleteSetup::Time(), slower.time);
    ASSERT_NE(LevelCompleteSetup::OldLevelDynamicData(), nullptr);
    EXPECT_TRUE(*LevelCompleteSetup::OldLevelDynamicData() == *saved);
    EXPECT_EQ(SavedRecord(data)->Time(), r.time);
}

// Pickups whose objective was earned are hidden for the next runs; boost pickups appear once
// enough objectives were earned, or when the level shows them all.
TEST(RunScenario, EarnedCoinsHideAndEarnedObjectivesUnlockBoosts) {
    struct Case {
        const char* name;
        const char* map;
        int coinsFirstRun, coinsSecondRun;
        bool boltFirstRun, boltSecondRun;
    };
    const Case cases[] = {
        // Both coins and the crystal earn two objectives; the second run has no coins, and the
        // bolt (unlocked by one objective) appears.
        {"Plain", "coins.tmj", 2, 0, false, true},
        {"ShowAllBoosts", "coins-show-boosts.tmj", 2, 0, true, true},
        // Hidden pickups never earn their objectives: none earned, so no bolt either.
        {"HideAllPickups", "coins-hide-pickups.tmj", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const LevelSimulation::Result first = Simulate(data, c.map);
        ASSERT_TRUE(first.finished);
        EXPECT_EQ(first.coinsPicked, c.coinsFirstRun);
        EXPECT_EQ(first.coinsTotal, 2);
        EXPECT_EQ(Events(first, "pickup", "coin").size(), size_t(c.coinsFirstRun));
        EXPECT_EQ(Events(first, "pickup", "bolt").size(), c.boltFirstRun ? 1u : 0u);
        EXPECT_EQ(first.crystalsPicked, c.coinsFirstRun == 2 ? 1 : 0);
        EXPECT_EQ(SavedRecord(data)->Objective(Objective::Coins), c.coinsFirstRun == 2);
        EXPECT_EQ(SavedRecord(data)->Objective(Objective::Crystals), c.coinsFirstRun == 2);

        const LevelSimulation::Result second = Simulate(data, c.map);
        ASSERT_TRUE(second.finished);
        EXPECT_EQ(second.coinsPicked, c.coinsSecondRun);
        EXPECT_EQ(second.coinsTotal, 2);
        EXPECT_EQ(second.crystalsPicked, 0);
        EXPECT_EQ(Events(second, "pickup", "coin").size(), 0u);
        EXPECT_EQ(Events(second, "pickup", "bolt").size(), c.boltSecondRun ? 1u : 0u);
        // The stored objective is never lost by a run that could not pick its coins.
        EXPECT_EQ(SavedRecord(data)->Objective(Objective::Coins), c.coinsFirstRun == 2);
        // A bolt is a push forward: the run that takes it is faster.
        if (c.boltSecondRun && !c.boltFirstRun) {
            EXPECT_LT(second.time, first.time - 0.05f);
        }
    }
}

TEST(RunScenario, AreasChangeTheRunThroughThem) {
    TempFolder data;
    const LevelSimulation::Result plain = Simulate(data, "plain.tmj");
    const LevelSimulation::Result push = Simulate(data, "area-push.tmj");
    ASSERT_TRUE(plain.finished);
    ASSERT_TRUE(push.finished);
    // A forward force over the 10 units of area speeds the character up.
    EXPECT_LT(push.time, plain.time - 0.5f);

    // Without the running force, friction stops the character soon after it enters the area
    // (x = 5 to 15; progress is (x - 1) / 23).
    const LevelSimulation::Result noAcceleration = Simulate(data, "area-no-acceleration.tmj", "", 10.0f);
    EXPECT_TRUE(noAcceleration.timeout);
    EXPECT_GT(noAcceleration.progress, 4.0f / 23.0f);
    EXPECT_LT(noAcceleration.progress, 7.0f / 23.0f);
}

TEST(RunScenario, PauseFreezesTheLevelClockAndTheRunContinuesAfterResume) {
    TempFolder data;
    const LevelSimulation::Result unpaused = Simulate(data, "plain.tmj");
    ASSERT_TRUE(unpaused.finished);

    float clockAtFrame70 = -1.0f, clockAtFrame170 = -1.0f;
    const LevelSimulation::Result paused =
        Simulate(data, "plain.tmj", "60 pause\n180 resume\n", 60.0f, [&](int frame) {
            if (frame == 70) clockAtFrame70 = TimeManager::Instance()->LevelElapsedTime();
            if (frame == 170) clockAtFrame170 = TimeManager::Instance()->LevelElapsedTime();
        });
    ASSERT_TRUE(paused.finished);
    EXPECT_GT(clockAtFrame70, 0.9f);
    EXPECT_EQ(clockAtFrame170, clockAtFrame70);  // 100 frames paused, not a moment counted
    // The paused run is the same run in game time, 2 s or more longer in frames.
    EXPECT_NEAR(paused.time, unpaused.time, 0.021f);
    EXPECT_GE(paused.frames, unpaused.frames + 120);
}

// A boost of slow motion slows the level clock: the run still times out on the clock, not on
// a count of frames.
TEST(RunScenario, TimeLimitIsLevelClockAlsoInSlowMotion) {
    TempFolder data;
    const LevelSimulation::Result r = Simulate(data, "slow-time.tmj", "", 3.0f);
    ASSERT_EQ(Events(r, "pickup", "slowTime").size(), 1u);
    EXPECT_TRUE(r.timeout);
    EXPECT_NEAR(r.time, 3.0f, 0.03f);
    EXPECT_GT(r.frames, 3 * 60 + 30);  // slower than real time
}
