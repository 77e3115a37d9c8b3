// Static game data: medal rules, derived counts, leaderboard identifiers, and the
// reader's checks on designers' files (including the shipped content).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "game/core/GameStaticData.h"
#include "game/core/GameStaticDataReader.h"
#include "game/core/LevelStaticData.h"

namespace {

// Tests static level data from single rules up to the shipped files: medal limits, leaderboard
// identifiers, level counts over worlds, and what GameStaticDataReader accepts or rejects. The
// rule and count tests build their data in memory through the Level helper. The reader tests load
// JSON from this fixture folder, and broken files must raise a StaticDataError that names the file
// and the problem. The last test loads the real content and walks its worlds in order, carrying a
// running total of the tessils a player can own by then.
const std::string kFixtures = std::string(DICHROMA_TEST_FIXTURES) + "/coredata/static/";

// Levels made here share one scene name, one level ID and an unlock cost of 0, so the tests vary
// just the medal times, the tutorial flag and the leaderboard number.
LevelStaticData Level(float gold, float silver, bool tutorial = false, int32_t leaderboard = 1) {
    return LevelStaticData("Level-0-0", "X", tutorial, gold, silver, 0, leaderboard);
}

TEST(MedalRules, LimitsIncludeEqualityAndNextMedalFollows) {
    const LevelStaticData level = Level(30.0f, 40.0f);
    struct Case {
        float time;
        Medal::MedalTypeEnum medal;
        // The limit to beat for the next better medal, or 0 when the time already earns gold.
        float nextMedalTime;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With limits 30 and 40, a time of exactly 30 is still gold, 30.01 is silver with 30 to beat,
    // and 40.01 is bronze with 40 to beat. NaN is neither below nor equal to a limit, so it has to
    // end up as bronze, like infinity.
    const Case cases[] = {
        {0.0f, Medal::MedalTypeEnum::Gold, 0.0f},
        {29.99f, Medal::MedalTypeEnum::Gold, 0.0f},
        {30.0f, Medal::MedalTypeEnum::Gold, 0.0f},
        {30.01f, Medal::MedalTypeEnum::Silver, 30.0f},
        {40.0f, Medal::MedalTypeEnum::Silver, 30.0f},
        {40.01f, Medal::MedalTypeEnum::Bronze, 40.0f},
        {1.0e6f, Medal::MedalTypeEnum::Bronze, 40.0f},
        {std::numeric_limits<float>::infinity(), Medal::MedalTypeEnum::Bronze, 40.0f},
        {nan, Medal::MedalTypeEnum::Bronze, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(level.MedalTypeForTime(c.time), c.medal);
        EXPECT_EQ(level.NextMedalTimeForTime(c.time), c.nextMedalTime);
    }
}

TEST(MedalRules, EqualGoldAndSilverLimitsLeaveNoSilver) {
    // With both limits at 25, a time of 25 is already gold and anything slower misses both limits,
    // so bronze follows gold directly and the next medal time is still 25.
    const LevelStaticData level = Level(25.0f, 25.0f);
    EXPECT_EQ(level.MedalTypeForTime(25.0f), Medal::MedalTypeEnum::Gold);
    EXPECT_EQ(level.MedalTypeForTime(25.001f), Medal::MedalTypeEnum::Bronze);
    EXPECT_EQ(level.NextMedalTimeForTime(25.001f), 25.0f);
}

TEST(LeaderboardID, IsTheDecimalTextOfTheNumber) {
    EXPECT_EQ(Level(1, 2, false, 12).LeaderboardID(), "12");
    EXPECT_EQ(Level(1, 2, false, 0).LeaderboardID(), "0");
    EXPECT_EQ(Level(1, 2, false, -3).LeaderboardID(), "-3");
    // The smallest int32_t has no positive counterpart in 32 bits, so a conversion that negated
    // the number before printing its digits would overflow here.
    EXPECT_EQ(Level(1, 2, false, std::numeric_limits<int32_t>::min()).LeaderboardID(), "-2147483648");
}

TEST(LeaderboardID, ConvertsToRankingCategoryOrZero) {
    struct Case {
        const char* text;
        // 0 is both the category of the text "0" and the result for text that does not convert, so
        // the value alone cannot tell the two apart.
        uint32_t category;
    };
    // 4294967295 is the largest uint32_t, and one more must give 0 rather than wrap. The whole
    // text has to be digits: " 12" and "12a" are refused, although strtoul would read 12 from
    // both.
    const Case cases[] = {
        {"12", 12u},       {"0", 0u},   {"4294967295", 4294967295u},
        {"4294967296", 0u}, {"-1", 0u}, {"abc", 0u},
        {"", 0u},           {"12a", 0u}, {" 12", 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture capture;
        EXPECT_EQ(LevelStaticData::LeaderboardIDtoRankingCategory(c.text), c.category);
        // Just the log separates a real 0 from a failure, so "0" must log nothing, while "-1",
        // which also yields 0, must log its message once.
        const bool convertible = c.category != 0 || std::string(c.text) == "0";
        EXPECT_EQ(capture.Count(engine::LogLevel::Info,
                                "LeaderboardID (" + std::string(c.text) + ") is not convertable to Nex's rank category"),
                  convertible ? 0 : 1);
        // The total is checked as well, so an additional message with another text or level fails
        // the test.
        EXPECT_EQ(capture.entries().size(), convertible ? 0u : 1u);
    }
}

TEST(StaticDataCounts, TutorialsAndAllLevelsAddUpOverWorlds) {
    const WorldStaticData allTutorials({Level(1, 2, true, 1), Level(1, 2, true, 2)}, "T", false);
    const WorldStaticData mixed({Level(1, 2, true, 3), Level(1, 2, false, 4), Level(1, 2, false, 5)}, "M", true);
    EXPECT_EQ(allTutorials.NumberOfTutorialLevels(), allTutorials.NumberOfLevels());
    EXPECT_EQ(mixed.NumberOfTutorialLevels(), 1);
    EXPECT_TRUE(mixed.IsSpecialAndAlwaysUnlock());

    // The first world has 2 levels, both tutorials, and the second has 3 with one tutorial, which
    // gives 5 levels and 3 tutorials. The version is not passed in, so "1.0" is what the
    // constructor supplies.
    const GameStaticData game({allTutorials, mixed});
    EXPECT_EQ(game.Version(), "1.0");
    EXPECT_EQ(game.NumberOfAllLevels(), 5);
    EXPECT_EQ(game.NumberOfTutorialLevels(), 3);
}

TEST(StaticDataReader, ReadsInlineAndFileWorldsWithDefaults) {
    const GameStaticData game = GameStaticDataReader::ReadFile(kFixtures + "good.json");
    EXPECT_EQ(game.Version(), "1.0");
    // This has to be an ASSERT, since the lines below index both worlds and would read past the
    // end if one were missing.
    ASSERT_EQ(game.Worlds().size(), 2u);

    const WorldStaticData& inlineWorld = game.Worlds()[0];
    EXPECT_EQ(inlineWorld.Name(), "Inline");
    EXPECT_FALSE(inlineWorld.IsSpecialAndAlwaysUnlock());
    const LevelStaticData& first = inlineWorld.Levels()[0];
    EXPECT_EQ(first.SceneName(), "Level-0-0");
    EXPECT_EQ(first.LevelID(), "A1");
    EXPECT_FALSE(first.IsTutorial());
    EXPECT_EQ(first.TimeForGoldMedal(), 30.0f);
    EXPECT_EQ(first.TimeForSilverMedal(), 40.0f);
    EXPECT_EQ(first.TessilsToUnlock(), 0);
    EXPECT_EQ(first.LeaderboardID(), "1");

    const WorldStaticData& fileWorld = game.Worlds()[1];
    EXPECT_EQ(fileWorld.Name(), "FromFile");
    EXPECT_TRUE(fileWorld.IsSpecialAndAlwaysUnlock());
    EXPECT_EQ(fileWorld.Levels()[0].TimeForGoldMedal(), 12.5f);
    EXPECT_EQ(fileWorld.Levels()[1].TessilsToUnlock(), 4);
    EXPECT_EQ(game.NumberOfTutorialLevels(), 2);
    EXPECT_EQ(game.NumberOfAllLevels(), 4);
}

TEST(StaticDataReader, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        const char* file;
        // It differs from the file passed to the reader when the fault lies in a separate world
        // file: loading broken_world_file.json must name worlds/negative_tessils.json, and the
        // field path then starts at _levels instead of _worlds[0].
        const char* fileInMessage; // the file the error must name
        const char* expected;      // field and problem
    };
    const Case cases[] = {
        {"world_without_levels.json", "world_without_levels.json", "_worlds[1]._levels: a world needs at least one level"},
        {"negative_gold_time.json", "negative_gold_time.json", "_worlds[0]._levels[0]._timeForGoldMedal: must not be negative (got -2)"},
        {"silver_below_gold.json", "silver_below_gold.json", "_worlds[0]._levels[0]._timeForSilverMedal: must not be below _timeForGoldMedal"},
        {"duplicate_leaderboard.json", "duplicate_leaderboard.json", "_worlds[1]._levels[1]._leaderboardID: 7 is already used by"},
        {"unknown_scene_pattern.json", "unknown_scene_pattern.json", "_worlds[0]._levels[0]._sceneName: \"MainMenu\" is not a level scene name"},
        {"misspelt_field.json", "misspelt_field.json", "_worlds[0]._levels[0]._timeForGoldMedl: unknown field"},
        {"missing_leaderboard.json", "missing_leaderboard.json", "_worlds[0]._levels[0]._leaderboardID: missing"},
        {"fractional_tessils.json", "fractional_tessils.json", "_worlds[0]._levels[0]._tessilsToUnlock: must be a whole number"},
        {"leaderboard_too_large.json", "leaderboard_too_large.json", "_leaderboardID: does not fit in 32 bits"},
        {"no_worlds.json", "no_worlds.json", "_worlds: the game needs at least one world"},
        {"broken_world_file.json", "worlds/negative_tessils.json", "_levels[0]._tessilsToUnlock: must not be negative (got -1)"},
        {"world_outside_folder.json", "world_outside_folder.json", "_worlds[0]: \"worlds/../../good.json\" must not leave the content folder"},
        {"missing_world_file.json", "worlds/nowhere.json", "cannot be opened"},
        {"not_json.json", "not_json.json", "not valid JSON"},
        {"number_beyond_double.json", "number_beyond_double.json", "not valid JSON"},
        {"does_not_exist.json", "does_not_exist.json", "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            GameStaticDataReader::ReadFile(kFixtures + c.file);
            // ADD_FAILURE records the failure and carries on, so one file that loads by mistake
            // does not hide the results of the remaining cases.
            ADD_FAILURE() << "no error";
        } catch (const StaticDataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.fileInMessage), std::string::npos) << message;
            // The expected text is matched as a part of the message, so a row may stop early. The
            // duplicate leaderboard row ends at "already used by", and the next test checks what
            // follows it.
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(StaticDataReader, DuplicateLeaderboardNamesTheFirstUser) {
    try {
        GameStaticDataReader::ReadFile(kFixtures + "duplicate_leaderboard.json");
        FAIL() << "no error";
    } catch (const StaticDataError& error) {
        // The error is reported at the second user, _worlds[1]._levels[1], and must also point
        // back to the place that took the number first.
        EXPECT_NE(std::string(error.what()).find("already used by " + kFixtures + "duplicate_leaderboard.json: _worlds[0]._levels[0]"),
                  std::string::npos)
            << error.what();
    }
}

// The shipped content must load and give a reachable unlock curve: collecting the coins
// and crystals of every earlier non-tutorial level (2 tessils each, the most a first
// pass gives: no colour switch needs a replay, the extra star the finished game) is enough
// for every level. Scene names and level IDs are unique (a copy-paste slip otherwise).
TEST(ShippedContent, LoadsAndEveryLevelCanBeUnlocked) {
    const GameStaticData game = GameStaticDataReader::ReadResource(DICHROMA_CONTENT_DIR, "GameStaticData");
    // The loop below indexes the first four worlds, so fewer must end the test here. Further
    // worlds are allowed, and their names are not checked.
    ASSERT_GE(game.Worlds().size(), 4u);
    const char* environments[] = {"Ocean", "Green", "Jungle", "Halloween"};
    for (size_t w = 0; w < 4; ++w) EXPECT_EQ(game.Worlds()[w].Name(), environments[w]);

    EXPECT_EQ(game.Worlds()[0].Levels()[0].TessilsToUnlock(), 0) << "the very first level must be open";
    // Grows by 2 for each non-tutorial level passed, in play order. After four such levels it is
    // 8, so the next level may ask for 8 tessils at most.
    int firstPassTessils = 0;
    std::set<std::string> sceneNames, levelIDs;
    for (const WorldStaticData& world : game.Worlds()) {
        EXPECT_GE(world.NumberOfLevels(), 8) << world.Name();
        for (const LevelStaticData& level : world.Levels()) {
            SCOPED_TRACE(level.SceneName());
            // insert reports false in second when the name is already in the set. The sets live
            // outside both loops, so a repeat in another world is caught too.
            EXPECT_TRUE(sceneNames.insert(level.SceneName()).second) << "scene used twice";
            EXPECT_TRUE(levelIDs.insert(level.LevelID()).second) << "level ID used twice";
            // This must run before the total grows below, or a level could count its own tessils
            // towards unlocking itself.
            EXPECT_LE(level.TessilsToUnlock(), firstPassTessils);
            // A limit of 0 is not negative, yet no run that takes any time at all could earn gold
            // with it.
            EXPECT_GT(level.TimeForGoldMedal(), 0.0f);
            if (!level.IsTutorial()) firstPassTessils += 2;
        }
    }
}

} // namespace
