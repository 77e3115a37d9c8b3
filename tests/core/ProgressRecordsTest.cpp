// The progress records: growth of the record arrays, level equality and hash, derived counts,
// the score bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "game/core/AchievementsDynamicData.h"
#include "game/core/GameDynamicData.h"

using Objective = LevelDynamicData::ObjectiveEnum;

// Record accessors create what they are asked for, while the Slots accessors only show what
// exists. The test uses the second kind to see which slots the first kind filled.
TEST(ProgressRecords, FreshTreeGrowsToTheDocumentedSlotCounts) {
  GameDynamicData game;
  EXPECT_FALSE(game.PlayersSlots().has_value());
  // The first request creates an array of two players and fills slot 0 alone.
  PlayerDynamicData::Ptr player = game.CurrentPlayerData();
  ASSERT_TRUE(game.PlayersSlots().has_value());
  ASSERT_EQ(game.PlayersSlots()->size(), 2u);
  EXPECT_EQ((*game.PlayersSlots())[0], player);
  EXPECT_EQ((*game.PlayersSlots())[1], nullptr);
  EXPECT_EQ(game.CurrentPlayerData(), player) << "the same player is returned again";

  // Asking for world 2 makes four slots but creates just that world; its neighbours stay null
  // until they are read.
  WorldDynamicData::Ptr world = player->WorldData(2);
  ASSERT_EQ(player->WorldsSlots()->size(), 4u);
  EXPECT_EQ((*player->WorldsSlots())[0], nullptr);
  EXPECT_EQ((*player->WorldsSlots())[2], world);

  EXPECT_FALSE(world->LevelsDataSlots().has_value());
  LevelDynamicData::Ptr level = world->LevelData(0);
  ASSERT_EQ(world->LevelsDataSlots()->size(), 21u);
  EXPECT_FALSE(world->PresentedLevelsDataSlots().has_value()) << "arrays grow independently";
  EXPECT_TRUE(LevelDynamicData().Equals(level.get())) << "a read creates a blank record";
  EXPECT_EQ((*world->LevelsDataSlots())[1], nullptr) << "unread levels stay empty slots";
}

// The array has at least 21 slots and grows to levelNum + 2. Level 19 needs 21, so nothing
// changes; level 20 would fit into 21 slots but still grows the array to 22; level 25 gives 27. In
// the last case reading level 25 has already made 27 slots, and setting level 3 must not shrink
// them.
TEST(ProgressRecords, LevelArrayGrowthKeepsRecords) {
  struct Case {
    int existingRead;
    int levelNum;
    size_t expectedSlots;
  };
  const Case cases[] = {{0, 25, 27}, {0, 19, 21}, {0, 20, 22}, {0, 21, 23}, {25, 3, 27}};
  for (const Case& c : cases) {
    WorldDynamicData world;
    LevelDynamicData::Ptr first = world.LevelData(c.existingRead);
    world.SetLevelData(c.levelNum, std::make_shared<LevelDynamicData>(true, 1, true, false, false,
                                                                      false, 12.5f));
    ASSERT_EQ(world.LevelsDataSlots()->size(), c.expectedSlots) << c.levelNum;
    // Compares pointers, not values: growth has to carry over the same record objects, since
    // callers may still hold them.
    EXPECT_EQ(world.LevelData(c.existingRead), first) << "the old record object is kept";
    EXPECT_EQ(world.LevelData(c.levelNum)->Time(), 12.5f);
  }
  WorldDynamicData world;
  // A negative number throws instead of growing the array or reading before its start.
  EXPECT_THROW(world.LevelData(-1), std::out_of_range);
  PlayerDynamicData player;
  EXPECT_THROW(player.WorldData(-1), std::out_of_range);
}

// Setting stores the given pointer without copying it, so one record can sit in the current and
// the presented array at once.
TEST(ProgressRecords, SetStoresTheSharedObject) {
  WorldDynamicData world;
  auto record = std::make_shared<const LevelDynamicData>(true, 1, true, true, false, false, 9.0f);
  world.SetLevelData(4, record);
  world.SetPresentedLevelData(4, record);
  EXPECT_EQ(world.LevelData(4), record);
  EXPECT_EQ(world.PresentedLevelData(4), record);
  // Storing null is allowed and empties the slot; the next read fills it with a new blank record.
  world.SetLevelData(4, nullptr);
  EXPECT_NE(world.LevelData(4), nullptr) << "an emptied slot reads as a new blank record";
  EXPECT_FALSE(world.LevelData(4)->IsFinished());
}

// Two unfinished records are equal when their progress matches, whatever their objectives and
// times. Once a finished record is involved, progress is ignored and the finished flag, objectives
// and time decide. Zero equals negative zero, and NaN equals NaN, unlike with the built-in float
// comparison.
TEST(ProgressRecords, LevelEqualityAndHash) {
  const LevelDynamicData blank;
  const LevelDynamicData finished(true, 1.0f, true, false, false, false, 31.5f);
  struct Case {
    LevelDynamicData a, b;
    bool equal;
  };
  const Case cases[] = {
      {blank, LevelDynamicData(), true},
      {LevelDynamicData(false, 0.25f, true, false, false, false, 3),
       LevelDynamicData(false, 0.25f, false, true, true, true, 9), true},  // unfinished: only progress
      {LevelDynamicData(false, 0.25f, false, false, false, false, 0),
       LevelDynamicData(false, 0.5f, false, false, false, false, 0), false},
      {finished, LevelDynamicData(false, 1.0f, true, false, false, false, 31.5f), false},
      {finished, LevelDynamicData(false, 0.3f, true, false, false, false, 31.5f), false},
      {finished, LevelDynamicData(true, 0.2f, true, false, false, false, 31.5f), true},  // progress ignored
      {finished, LevelDynamicData(true, 1.0f, true, true, false, false, 31.5f), false},
      {finished, LevelDynamicData(true, 1.0f, true, false, false, false, 31.25f), false},
      {LevelDynamicData(false, 0.0f, false, false, false, false, 0),
       LevelDynamicData(false, -0.0f, false, false, false, false, 0), true},
      {LevelDynamicData(false, NAN, false, false, false, false, 0),
       LevelDynamicData(false, NAN, false, false, false, false, 0), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Equals(&c.b), c.equal) << c.a.Progress() << " vs " << c.b.Progress();
    // Equality must hold in both directions, or containers could give results that depend on
    // argument order.
    EXPECT_EQ(c.b.Equals(&c.a), c.equal);
    if (c.equal) {
      // Equal records need equal hashes. This is easy to break here: 0.0f and -0.0f differ in
      // their bits, and a hash that includes the objectives would separate unfinished records that
      // count as equal.
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
  }
  EXPECT_FALSE(blank.Equals(nullptr));
  // Three records go in, but the blank and the default-constructed one are equal, so two remain.
  std::unordered_set<LevelDynamicData> set{blank, finished, LevelDynamicData()};
  EXPECT_EQ(set.size(), 2u);
}

// The no-color-switch objective becomes available when the level is finished and the first two
// objective flags are set; an unfinished level with both flags does not qualify.
TEST(ProgressRecords, DerivedLevelValuesAndCopies) {
  const LevelDynamicData coinsOnly(true, 1, true, false, false, false, 20);
  EXPECT_FALSE(coinsOnly.CanCompleteNoColorSwitchObjective());
  const LevelDynamicData both(true, 1, true, true, false, false, 20);
  EXPECT_TRUE(both.CanCompleteNoColorSwitchObjective());
  EXPECT_FALSE(LevelDynamicData(false, 0.5f, true, true, false, false, 0)
                   .CanCompleteNoColorSwitchObjective());

  const LevelDynamicData classic(true, 1, true, true, true, false, 20);
  // The argument says whether the extra star is required too. This record has the other three
  // objectives but no star, so the answer changes from true to false.
  EXPECT_TRUE(classic.AllClasssicObjectivesCompleted(false));
  EXPECT_FALSE(classic.AllClasssicObjectivesCompleted(true));
  EXPECT_TRUE(LevelDynamicData(true, 1, true, true, true, true, 20).AllClasssicObjectivesCompleted(true));
  EXPECT_EQ(classic.NumberOfCompletedObjectives(), 3);

  // The With functions return a new record with the named values replaced and leave their source
  // alone. Below, progress and the finished flag change while the time of 20 is carried over.
  LevelDynamicData::Ptr withStar = LevelDynamicData::LevelDynamicDataWithExtraStarObjective(classic, true);
  EXPECT_TRUE(withStar->Objective(Objective::ExtraStar));
  EXPECT_FALSE(classic.Objective(Objective::ExtraStar)) << "the source record is unchanged";
  auto unfinished = LevelDynamicData::LevelDynamicDataWithProgressAndFinished(*withStar, 0.4f, false);
  EXPECT_EQ(unfinished->Progress(), 0.4f);
  EXPECT_FALSE(unfinished->IsFinished());
  EXPECT_EQ(unfinished->Time(), 20);
  EXPECT_FALSE(LevelDynamicData::LevelDynamicDataWithCoinsObjective(classic, false)->Objective(Objective::Coins));
  EXPECT_FALSE(LevelDynamicData::LevelDynamicDataWithCrystalsObjective(classic, false)->Objective(Objective::Crystals));
  EXPECT_FALSE(LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(classic, false)
                   ->Objective(Objective::NoColorSwitch));
  EXPECT_FALSE(LevelDynamicData::LevelDynamicDataWithFinished(classic, false)->IsFinished());
  // A value outside the enum reads as not completed instead of throwing.
  EXPECT_FALSE(classic.Objective(static_cast<Objective>(7)));
}

// Totals run over all worlds and skip empty slots. Current and presented records are counted
// separately, so a presented record does not add to the current totals.
TEST(ProgressRecords, CountsOverWorldsCurrentAndPresented) {
  PlayerDynamicData player;
  EXPECT_EQ(player.NumberOfFinishedLevels(), 0);
  EXPECT_EQ(player.NumberOfCompletedObjectives(), 0);
  auto world0 = player.WorldData(0);
  auto world2 = player.WorldData(2);  // world 1 stays an empty slot
  world0->SetLevelData(0, std::make_shared<LevelDynamicData>(true, 1, true, true, false, false, 10));
  // Unfinished but with one objective set: it adds nothing to the finished levels, yet one to the
  // completed objectives.
  world0->SetLevelData(3, std::make_shared<LevelDynamicData>(false, 0.5f, false, false, false, true, 0));
  world2->SetLevelData(24, std::make_shared<LevelDynamicData>(true, 1, true, true, true, true, 40));
  world2->SetPresentedLevelData(24, std::make_shared<LevelDynamicData>(true, 1, true, false, false, false, 40));
  EXPECT_EQ(world0->NumberOfFinishedLevels(), 1);
  EXPECT_EQ(world0->NumberOfPresentedFinishedLevels(), 0);
  EXPECT_EQ(world2->NumberOfPresentedFinishedLevels(), 1);
  EXPECT_EQ(player.NumberOfFinishedLevels(), 2);
  // Two from level 0 and one from level 3 of world 0, four from level 24 of world 2: seven in
  // total.
  EXPECT_EQ(player.NumberOfCompletedObjectives(), 2 + 1 + 4);
  EXPECT_EQ(player.NumberOfPresentedCompletedObjectives(), 1);
  // Four per level: 35 * 4 = 140.
  EXPECT_EQ(PlayerDynamicData::AllTessilsCount(35), 140);

  EXPECT_TRUE(player.CanCompleteExtraStarObjective(2, 24));
  EXPECT_FALSE(player.CanCompleteExtraStarObjective(0, 3));
  EXPECT_FALSE(player.CanCompleteExtraStarObjective(1, 0));
  // World 7 lies beyond the four slots. The query has to answer false without going through
  // WorldData, which would create the world and enlarge the array.
  EXPECT_FALSE(player.CanCompleteExtraStarObjective(7, 40));
  EXPECT_EQ(player.WorldsSlots()->size(), 4u) << "asking does not grow the arrays";
}

// Pins the starting values of a new player. The hint flags are independent: marking one as shown
// leaves the other unset.
TEST(ProgressRecords, NewPlayerAndSettingsValues) {
  PlayerDynamicData player;
  EXPECT_TRUE(player.FirstGameStart());
  EXPECT_EQ(player.LastPlayedLevelNum(), 0);
  EXPECT_EQ(player.LocalSettings, PlayerDynamicData::LocalSettingsData(LeaderboardScope::Everyone, 0.5f, 0.5f, false));
  player.SetLastPlayedLevel(2, 7);
  EXPECT_EQ(player.LastPlayedWorldNum(), 2);
  EXPECT_EQ(player.LastPlayedLevelNum(), 7);
  player.SetSpeedUpPickupsHintWasShown();
  EXPECT_TRUE(player.SpeedUpPickupsHintWasShown());
  EXPECT_FALSE(player.LateColorSwitchHintWasShown());
  // The two-argument constructor takes just the volumes and fills in the scope and the control
  // setting itself.
  const PlayerDynamicData::LocalSettingsData constructed(0.4f, 1.0f);
  EXPECT_EQ(constructed.LevelSelelectionLeaderboardScope, LeaderboardScope::Everyone);
  EXPECT_FALSE(constructed.FlipControls);
}

// A score waits as pending under its leaderboard ID until it is confirmed, and -1 means that none
// is waiting. The slot accessor shows whether the score object exists; the reference accessor
// creates it on first use.
TEST(ProgressRecords, PendingAndConfirmedScores) {
  GameDynamicData game;
  EXPECT_EQ(game.GameCenterDynamicDataSlot(), nullptr);
  QXiOSKit::GameCenterDynamicData& scores = game.GameCenterDynamicData();
  ASSERT_NE(game.GameCenterDynamicDataSlot(), nullptr);
  EXPECT_EQ(scores.GetNonSubmittedScoreForLeaderboardID("7"), -1);
  scores.AddNonSubmittedScore("7", 40500);
  // The higher 41000 does not replace the pending 40500.
  scores.AddNonSubmittedScore("7", 41000);
  EXPECT_EQ(scores.GetNonSubmittedScoreForLeaderboardID("7"), 40500);

  scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores("7", 40500);
  EXPECT_EQ(scores.GetNonSubmittedScoreForLeaderboardID("7"), -1);
  scores.AddNonSubmittedScore("8", 39000);
  // Confirming 40500 records that score but leaves the lower 39000 pending, so removal depends on
  // the values and not on the ID alone.
  scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores("8", 40500);
  EXPECT_EQ(scores.GetNonSubmittedScoreForLeaderboardID("8"), 39000);
  int32_t confirmed = 0;
  ASSERT_TRUE(scores.SubmittedScores()->TryGetValue("8", confirmed));
  EXPECT_EQ(confirmed, 40500);
  scores.ClearNonSubmittedScores();
  EXPECT_EQ(scores.NonSubmittedScores()->Count(), 0);
}

// The container mirrors the .NET dictionary, whose bucket sizes are primes. It starts at 3; the
// fourth entry asks for at least 6 and gets 7, and the eighth asks for at least 14 and gets 17.
TEST(ProgressRecords, ScoreDictionaryFollowsTheRuntimeOrderAndSizes) {
  ScoreDictionary dictionary;
  EXPECT_EQ(dictionary.HashSize(), 0);
  const int32_t expectedSizes[] = {3, 3, 3, 7, 7, 7, 7, 17};
  for (int i = 0; i < 8; ++i) {
    dictionary.Set(std::to_string(i), i);
    EXPECT_EQ(dictionary.HashSize(), expectedSizes[i]) << i;
  }
  EXPECT_EQ(dictionary.Version(), 8);
  // Pairs come out in slot order. Slot 5 was freed last, so "new" lands there, between "4" and
  // "6", and slot 2 stays free and is skipped.
  dictionary.Remove("2");
  dictionary.Remove("5");
  dictionary.Set("new", 1);  // takes the slot freed last ("5")
  dictionary.Set("0", 9);    // replacement keeps the position
  std::vector<ScoreDictionary::Pair> expected{{"0", 9}, {"1", 1}, {"3", 3}, {"4", 4},
                                              {"new", 1}, {"6", 6}, {"7", 7}};
  EXPECT_EQ(dictionary.Pairs(), expected);
  // Each change counts once, replacement and removal included: eight additions, two removals and
  // two more sets make 12.
  EXPECT_EQ(dictionary.Version(), 12);

  // Loading refuses a repeated key and a negative size. Otherwise the stored version, size and
  // pair order are kept as given.
  EXPECT_FALSE(ScoreDictionary::FromStream(3, 3, {{"a", 1}, {"a", 2}}).has_value());
  EXPECT_FALSE(ScoreDictionary::FromStream(3, -1, {}).has_value());
  auto loaded = ScoreDictionary::FromStream(41, 7, {{"b", 2}, {"a", 1}});
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->Version(), 41);
  EXPECT_EQ(loaded->HashSize(), 7);
  EXPECT_EQ(loaded->Pairs()[0].first, "b");
  // The primes 79 and 83 are passed over because sizes come from a sparse table, not from a search
  // for the next prime.
  EXPECT_EQ(ScoreDictionary::GetPrime(74), 89);
}

// An unknown ID reads as 0, also after Clear, and a later value replaces the earlier one instead
// of adding to it.
TEST(ProgressRecords, AchievementProgress) {
  AchievementsDynamicData achievements;
  EXPECT_EQ(achievements["a"], 0.0f);
  achievements.SetAchievementProgress("a", 50);
  achievements.SetAchievementProgress("a", 100);
  EXPECT_EQ(achievements["a"], 100.0f);
  achievements.Clear();
  EXPECT_EQ(achievements.Progress("a"), 0.0f);
}
