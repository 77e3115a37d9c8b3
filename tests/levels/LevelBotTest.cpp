#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/util/LevelBot.h"
#include "game/util/LevelSimulation.h"
#include "support/TempFolder.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/levels/" + name; }

// Plays fixture maps as the level "Level-0-3" with progress in a fresh folder.
class FixtureLevel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_data.Path().string())); }
    void TearDown() override {
        LevelSceneSource::ClearLevelFiles();
        engine::Platform::ResetPersistentDataPath();
    }
    static constexpr const char* kScene = "Level-0-3";
    void Use(const std::string& map) { LevelSceneSource::SetLevelFile(kScene, Fixture(map)); }

    LevelSimulation::Result Replay(const InputScript& script, LevelSimulation::Options options = {}) {
        options.sceneName = kScene;
        options.script = script;
        LevelSimulation::Result r;
        std::string error;
        EXPECT_TRUE(LevelSimulation::Run(options, r, error)) << error;
        return r;
    }

    LevelBot::Result Search(double budgetSeconds, bool collectPickups = false, int maxRuns = 0) {
        LevelBot::Options options;
        options.maxRuns = maxRuns;
        options.collectPickups = collectPickups;
        options.sceneName = kScene;
        options.budgetSeconds = budgetSeconds;
        options.maxSeconds = 30;
        options.onProgress = [this](const LevelBot::Progress& p) { reports.push_back(p); };
        LevelBot::Result r;
        std::string error;
        EXPECT_TRUE(LevelBot::Search(options, r, error)) << error;
        return r;
    }

    std::vector<LevelBot::Progress> reports;

private:
    TempFolder _data;
};

}  // namespace

TEST_F(FixtureLevel, BotFindsAJumpAndASwitchThatFinish) {
    Use("bot-gap.tmj");
    LevelBot::Result bot = Search(120);
    ASSERT_TRUE(bot.found);
    EXPECT_TRUE(bot.run.finished);
    EXPECT_EQ(bot.run.deaths, 0);
    EXPECT_TRUE(bot.run.colorSwitchUsed);  // the floor behind the gap is red
    EXPECT_FLOAT_EQ(bot.progress.bestProgress, 1.0f);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().runs, bot.progress.runs);

    // The script as text reads back into the same run.
    InputScript again;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("# found\n" + bot.script.Text(), again, error)) << error;
    ASSERT_EQ(again.entries.size(), bot.script.entries.size());
    LevelSimulation::Result replay = Replay(again);
    EXPECT_TRUE(replay.finished);
    EXPECT_EQ(replay.frames, bot.run.frames);
}

TEST_F(FixtureLevel, BotOutOfBudgetGivesTheBestPartialScript) {
    Use("bot-impossible.tmj");
    // A budget of runs, not of seconds: a loaded machine gets the same search.
    LevelBot::Result bot = Search(600, false, 60);
    EXPECT_FALSE(bot.found);
    EXPECT_FALSE(bot.run.finished);
    EXPECT_GE(bot.progress.runs, 60);
    EXPECT_LE(bot.progress.runs, 61);  // the budget's runs and the replay of the best one
    EXPECT_LT(bot.progress.bestProgress, 0.5f);
    // The partial script is its best try: it jumps at the gap rather than running off the edge.
    EXPECT_FALSE(bot.script.entries.empty());
    EXPECT_GT(bot.run.endX, 6.0f);
}

// The two ways a search run ends early, against a plain run of the same map.
TEST_F(FixtureLevel, SearchRunsEndAtTheFirstDeathOrWhenStuck) {
    Use("checkpoint.tmj");  // a red floor after a checkpoint: dies, respawns, dies ...
    LevelSimulation::Options options;
    options.maxSeconds = 3;
    LevelSimulation::Result plain = Replay({}, options);
    EXPECT_GE(plain.deaths, 2);
    options.endAtFirstDeath = true;
    LevelSimulation::Result first = Replay({}, options);
    EXPECT_TRUE(first.dead);
    EXPECT_FALSE(first.timeout);
    EXPECT_EQ(first.deaths, 1);
    EXPECT_GT(first.endX, 7.0f);  // where it died on the red floor, not the checkpoint it was sent back to
    EXPECT_LT(first.endX, 10.0f);

    Use("wall.tmj");
    options = {};
    options.maxSeconds = 20;
    options.stallSeconds = 0.5f;
    LevelSimulation::Result stuck = Replay({}, options);
    EXPECT_TRUE(stuck.stalled);
    EXPECT_TRUE(stuck.timeout);
    EXPECT_FALSE(stuck.dead);
    EXPECT_NEAR(stuck.endX, 7.7f, 0.2f);  // against the wall at x 8 (the body is 0.3 wide each side)
    EXPECT_LT(stuck.time, 3.0f);
    EXPECT_NEAR((stuck.frames - 1 - stuck.stallFrame) / 60.0, 0.5, 0.05);
    EXPECT_NEAR(stuck.furthestGroundedX, stuck.endX, 0.1f);
}

// A finished run saves its result; the search's runs all start from the progress it found, and it
// leaves the save file as it was.
TEST_F(FixtureLevel, BotRunsStartFromTheProgressItFound) {
    Use("run.tmj");  // finishes without a press; one coin on the way
    LevelBot::Result bot = Search(60);
    ASSERT_TRUE(bot.found);
    EXPECT_TRUE(bot.script.entries.empty());
    // Not hidden as an objective earned by the search's own finished runs.
    EXPECT_EQ(bot.run.coinsPicked, 1);
    EXPECT_FALSE(std::filesystem::exists(GameDataManager::SaveFilePath()));

    // With progress saved before: the same bytes afterwards.
    LevelSimulation::Result played = Replay({});
    ASSERT_TRUE(played.finished);
    std::ifstream before(GameDataManager::SaveFilePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    bot = Search(60);
    EXPECT_EQ(bot.run.coinsPicked, 0);  // the coins objective was earned before the search
    std::ifstream after(GameDataManager::SaveFilePath(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), bytes);
}

// A coin above a flat run: the plain search finishes without a press; going for pickups it jumps.
TEST_F(FixtureLevel, BotGoesForPickupsWhenAsked) {
    Use("bot-coin.tmj");
    LevelBot::Result plain = Search(60);
    ASSERT_TRUE(plain.found);
    EXPECT_TRUE(plain.script.entries.empty());
    EXPECT_EQ(plain.run.coinsPicked, 0);

    LevelBot::Result collect = Search(60, true);
    ASSERT_TRUE(collect.found);
    EXPECT_TRUE(collect.run.finished);
    EXPECT_EQ(collect.run.coinsPicked, 1);
    EXPECT_FALSE(collect.script.entries.empty());
}

// Pickups hidden by the progress (an earned objective, or an extra star not offered yet) are not
// on offer: a search going for pickups ends at the first finish once it has every shown one,
// instead of searching its whole budget for a coin that is not there.
TEST_F(FixtureLevel, BotGoesOnlyForPickupsTheRunShows) {
    Use("bot-coin.tmj");
    LevelSimulation::Result fresh = Replay({});
    EXPECT_EQ(fresh.pickupsShown, 1);  // the coin; the map has no star
    LevelBot::Result collect = Search(60, true);
    ASSERT_TRUE(collect.found);
    ASSERT_EQ(collect.run.coinsPicked, 1);
    LevelSimulation::Result earned = Replay(collect.script);  // saves the coins objective
    ASSERT_TRUE(earned.finished);

    LevelSimulation::Result hidden = Replay({});
    EXPECT_EQ(hidden.coinsTotal, 1);
    EXPECT_EQ(hidden.pickupsShown, 0);
    LevelBot::Result again = Search(60, true);
    ASSERT_TRUE(again.found);
    EXPECT_TRUE(again.script.entries.empty());
    EXPECT_LT(again.progress.runs, 10);
}
