// The achievement checker on crafted progress: every rule of the table, the edges of the counts,
// what the service already shows, and the worlds it looks at.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/GameStaticData.h"
#include "game/core/PlayerDynamicData.h"
#include "game/online/AchievementsManager.h"
#include "game/online/GameCenterManager.h"
#include "online/OnlineFixture.h"

namespace {

// Gold time limit of every level built here. Level's default time of 30 is above it, so a record
// made without a time earns no three stars.
constexpr float kGold = 20.0f;

// World sizes and their tutorial levels (the first ones of the world).
GameStaticData Game(const std::vector<std::pair<int, int>>& worlds) {
    std::vector<WorldStaticData> out;
    // Runs on across worlds instead of restarting: sizes 10 and 11 give numbers 1 to 10 and then
    // 11 to 21, so no two levels share one.
    int board = 1;
    for (size_t w = 0; w < worlds.size(); ++w) {
        std::vector<LevelStaticData> levels;
        for (int l = 0; l < worlds[w].first; ++l, ++board)
            levels.emplace_back("Level-" + std::to_string(w) + "-" + std::to_string(l), "L" + std::to_string(board),
                                l < worlds[w].second, kGold, kGold + 5, 0, board);
        out.emplace_back(std::move(levels), "World" + std::to_string(w), false);
    }
    return GameStaticData(std::move(out));
}

// The count fills the flags cumulatively: 2 gives coins and crystals, 3 adds no switch, and only 4
// includes the extra star. An unfinished level gets progress 0.3 and time 0 whatever time is
// passed, but keeps its objective flags.
LevelDynamicData::Ptr Level(bool finished, int objectives, float time = 30.0f) {
    // objectives: how many of coins, crystals, no switch, extra star (in that order) are done
    return std::make_shared<LevelDynamicData>(finished, finished ? 1.0f : 0.3f, objectives > 0, objectives > 1,
                                              objectives > 2, objectives > 3, finished ? time : 0.0f);
}

class Achievements : public OnlineTest {
protected:
    std::vector<std::string> Check(PlayerDynamicData& player, const GameStaticData& game) {
        // Drops events of earlier checks, so the returned identifiers belong to this call alone.
        // Tests that check the same player repeatedly depend on it. Duplicates stay in the list.
        _events.clear();
        AchievementsManager::CheckAndReportNewAchievements(player, game);
        return Events("achievement", "identifier");
    }
    static bool Has(const std::vector<std::string>& posted, const std::string& id) {
        return std::find(posted.begin(), posted.end(), id) != posted.end();
    }
};

}  // namespace

// World 0 has 10 levels, 2 of them tutorials, so its full objective count is 8 x 4 = 32. Tutorials
// do count towards finished levels. Half is rounded down: with 11 levels, 5 finished are enough
// and 4 are not.
TEST_F(Achievements, WorldCountsFollowTheTutorialAndHalfRules) {
    const GameStaticData game = Game({{10, 2}, {11, 0}});
    struct Case {
        const char* what;
        int world, finished, fullLevels;  // finished levels (tutorials first), non-tutorial levels with 4 objectives
        std::vector<std::string> expected, absent;
    } cases[] = {
        {"8 levels x 4 = 32 objectives", 0, 10, 8, {"CompleteAllObjectivesWorld0", "FinishAllTheLevelsWorld0"}, {}},
        {"31 objectives", 0, 10, 7, {"FinishAllTheLevelsWorld0"}, {"CompleteAllObjectivesWorld0"}},
        {"5 of 10 finished, tutorials count", 0, 5, 0, {"FinishHalfTheLevelsWorld0"}, {"FinishAllTheLevelsWorld0"}},
        {"4 of 10 finished", 0, 4, 0, {}, {"FinishHalfTheLevelsWorld0"}},
        {"5 of 11 finished", 1, 5, 0, {"FinishHalfTheLevelsWorld1"}, {"FinishAllTheLevelsWorld1"}},
        {"4 of 11 finished", 1, 4, 0, {}, {"FinishHalfTheLevelsWorld1"}},
    };
    for (const Case& c : cases) {
        PlayerDynamicData player;
        // Has to agree with the tutorial counts given to Game above, or the full levels would land
        // on the wrong indices.
        const int tutorials = c.world == 0 ? 2 : 0;
        // Finished levels go in first with no objectives, then the next loop overwrites some with
        // full records. In the reverse order the objectives would be wiped out.
        for (int l = 0; l < c.finished; ++l) player.WorldData(c.world)->SetLevelData(l, Level(true, 0));
        for (int l = tutorials; l < tutorials + c.fullLevels; ++l) player.WorldData(c.world)->SetLevelData(l, Level(true, 4));
        // Level 9 gets three objectives, making 7 x 4 + 3 = 31. It stays finished, so only the
        // objectives achievement is lost.
        if (c.fullLevels == 7)  // the eighth level one objective short
            player.WorldData(c.world)->SetLevelData(tutorials + 7, Level(true, 3));
        const auto posted = Check(player, game);
        for (const auto& id : c.expected) EXPECT_TRUE(Has(posted, id)) << c.what << ": " << id;
        for (const auto& id : c.absent) EXPECT_FALSE(Has(posted, id)) << c.what << ": " << id;
    }
}

TEST_F(Achievements, PerLevelRulesSkipTutorialsAndCountTheGoldLimitItself) {
    const GameStaticData game = Game({{3, 1}});
    PlayerDynamicData player;
    auto world = player.WorldData(0);
    // Left unfinished to separate two kinds of rule: the coin, crystal and star rules pass over
    // this level, while finishing the whole world still requires it.
    world->SetLevelData(0, Level(false, 0));           // the tutorial: never played
    world->SetLevelData(1, Level(true, 2, kGold));      // coins + crystals, exactly on the gold limit
    world->SetLevelData(2, Level(true, 2, kGold - 1));
    auto posted = Check(player, game);
    for (const char* id : {"CollectAllCoinsWorld0", "CollectAllCrystalsWorld0", "3StarsWorld0", "3StarsSomewhere"})
        EXPECT_TRUE(Has(posted, id)) << id;
    EXPECT_FALSE(Has(posted, "CompleteAllObjectivesSomewhere"));
    EXPECT_FALSE(Has(posted, "FinishAllTheLevelsWorld0")) << "the tutorial is not finished";

    // Just over the limit, at about 20.001, so the world loses its three stars. Level 1 still sits
    // at exactly 20, which keeps the "somewhere" achievement.
    world->SetLevelData(2, Level(true, 2, kGold + 0.001f));
    posted = Check(player, game);
    EXPECT_FALSE(Has(posted, "3StarsWorld0")) << "one level above its gold limit";
    EXPECT_TRUE(Has(posted, "3StarsSomewhere"));

    world->SetLevelData(2, Level(true, 3));
    posted = Check(player, game);
    EXPECT_FALSE(Has(posted, "CompleteAllObjectivesSomewhere"))
        << "the game's last level is finished, so the extra star is one of the objectives";
    world->SetLevelData(2, Level(true, 4));
    posted = Check(player, game);
    EXPECT_TRUE(Has(posted, "CompleteAllObjectivesSomewhere"));
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "CompleteAllObjectivesSomewhere"), 1) << "found once";
}

// Both worlds are finished with all objectives at the gold limit, so whatever is left out of the
// posts is due to the service's list and not to the progress.
TEST_F(Achievements, WhatTheServiceShowsEarnedIsNotPostedAgain) {
    const GameStaticData game = Game({{2, 0}, {2, 0}});
    PlayerDynamicData player;
    for (int w = 0; w < 2; ++w)
        for (int l = 0; l < 2; ++l) player.WorldData(w)->SetLevelData(l, Level(true, 4, kGold));
    QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
    // Pairs of identifier and percent: 100 suppresses the post, 50 does not.
    service->SetLastLoadedAchievements({{"3StarsWorld1", 100.0f}, {"3StarsWorld0", 50.0f}});
    auto posted = Check(player, game);
    EXPECT_FALSE(Has(posted, "3StarsWorld1"));
    EXPECT_TRUE(Has(posted, "3StarsWorld0")) << "a partial percent is not earned";
    EXPECT_EQ(Events("achievement", "percent")[0], "100");
    service->SetLastLoadedAchievements({});
    posted = Check(player, game);
    EXPECT_TRUE(Has(posted, "3StarsWorld1")) << "with an empty list every earned one is posted at every check";
}

TEST_F(Achievements, OnlyTheFirstFourWorldsThatExistAreChecked) {
    PlayerDynamicData player;
    // The player has progress in five worlds, more than the first game defines. The number of
    // worlds checked is therefore the smaller of four and the game's own count: 3 for the first
    // game, 4 for the second.
    for (int w = 0; w < 5; ++w) player.WorldData(w)->SetLevelData(0, Level(true, 4, kGold));
    auto posted = Check(player, Game({{1, 0}, {1, 0}, {1, 0}}));
    EXPECT_TRUE(Has(posted, "FinishAllTheLevelsWorld2"));
    for (const auto& id : posted) EXPECT_EQ(id.find("World3"), std::string::npos) << id;
    posted = Check(player, Game({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}));
    EXPECT_TRUE(Has(posted, "FinishAllTheLevelsWorld3"));
    for (const auto& id : posted) EXPECT_EQ(id.find("World4"), std::string::npos) << id;
    // 6 per world for worlds 0..3, and the two over all levels.
    EXPECT_EQ(posted.size(), 4u * 6u + 2u);
}
