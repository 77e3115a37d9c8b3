/*
 * Reads level maps into a LevelDescription and checks both outcomes: the exact error for a broken
 * map, and the parsed values and defaults for a good one. Nothing is built and no engine is
 * started, so a failure here points at the reader or the fixture map, not at the scene objects.
 * The broken maps run through one table of file and message, while the good ones are checked field
 * by field.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/LevelDescription.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/levels/" + name; }

// The file is relative to levels/broken/. The message is compared as a whole, so rewording an
// error in the reader means updating its row.
struct BrokenLevel {
    const char* file;
    const char* message;  // after "PATH: "
};

}  // namespace

TEST(LevelDescription, BrokenLevelsFailWithOneClearError) {
    // The prefix tells where the mistake lies: "object N" for one object, "map" for a property of
    // the map itself, and none when a required object is absent from the level as a whole.
    const BrokenLevel cases[] = {
        {"unknown-class.tmj", "object 4: unknown class 'Spring'"},
        {"no-finish.tmj", "no LevelFinish object (a level has exactly one)"},
        {"no-start.tmj", "no PlayerStart object (a level has exactly one)"},
        {"two-starts.tmj", "object 4: a second PlayerStart (a level has exactly one)"},
        {"surface-not-string.tmj", "object 1: property 'surface': expected a string"},
        {"misspelt-property.tmj", "object 1: property 'surfce': not a property of Platform"},
        {"checkpoint-color.tmj", "object 4: property 'color': unknown value 'green' (expected \"blue\" or \"red\")"},
        {"finish-is-point.tmj", "object 3: LevelFinish must be a rectangle"},
        {"pickup-without-type.tmj",
         "object 4: property 'pickupType': missing (\"Bolt\", \"Skate\" or \"SlowTime\")"},
        {"pickup-objectives.tmj", "object 4: property 'objectivesToUnlock': must be a whole number from 0"},
        {"area-flag-type.tmj", "object 4: property 'noGravity': expected a bool"},
        {"environment.tmj",
         "map: property 'environment': unknown value 'Moon' (expected \"Ocean\", \"Green\", \"Jungle\" or "
         "\"Halloween\")"},
        {"falling-mover.tmj",
         "object 1: property 'mover': a falling platform cannot also move (set falling or mover, not both)"},
        {"trigger-distance.tmj", "object 1: property 'triggerDistance': must be a number from 0 to 100000 (is -1)"},
        {"mover-name.tmj",
         "object 1: property 'mover': unknown value 'SinMove' (expected \"None\", \"BodySinMove\" or "
         "\"BodySinMoveAndRotation\")"},
        {"locked-type.tmj", "object 1: property 'locked': expected a bool"},
        {"start-color.tmj", "map: property 'playerStartColor': unknown value 'Green' (expected \"Blue\" or \"Red\")"},
    };
    for (const BrokenLevel& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(std::string("broken/") + c.file);
        LevelDescription level;
        // The single platform serves as a marker: a reader that cleared the description or added
        // platforms before failing would change the size from 1.
        level.platforms.resize(1);  // a failed read leaves the caller's description alone
        std::string error;
        EXPECT_FALSE(LevelDescription::Load(path, level, error));
        // Exact equality also proves that reading reports one error and does not append further
        // ones.
        EXPECT_EQ(error, path + ": " + c.message);
        EXPECT_EQ(level.platforms.size(), 1u);
    }
}

// Covers the plain object kinds; the movement, falling and lock settings are covered by the next
// test.
TEST(LevelDescription, ReadsTheVocabularyWithDefaults) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(Fixture("vocabulary.tmj"), level, error)) << error;
    EXPECT_EQ(level.environment, LevelDescription::EnvironmentEnum::Jungle);
    EXPECT_EQ(level.playerStartColor, TessilColor::Red);
    EXPECT_TRUE(level.unlockExtraStar);
    EXPECT_FALSE(level.showAllSpeedUpPickups);
    EXPECT_FLOAT_EQ(level.playerStart.x, 2.5f);  // a rectangle start means its centre
    EXPECT_FLOAT_EQ(level.playerStart.y, 2.5f);

    ASSERT_EQ(level.platforms.size(), 4u);
    EXPECT_EQ(level.platforms[0].tag, LevelDescription::kNeutralTag);  // no surface: neutral
    EXPECT_TRUE(level.platforms[0].isBox);
    EXPECT_EQ(level.platforms[1].tag, LevelDescription::kRedTag);
    EXPECT_FALSE(level.platforms[1].isBox);  // a polygon
    EXPECT_EQ(level.platforms[2].tag, LevelDescription::kBlueTag);
    EXPECT_EQ(level.platforms[3].tag, "spikes");  // any other surface is its own, deadly tag
    // The locked state is kept beside the tag, not in place of it, so the platform's own surface
    // is still known when its lock opens.
    EXPECT_TRUE(level.platforms[3].locked);

    ASSERT_EQ(level.checkpoints.size(), 1u);
    EXPECT_EQ(level.checkpoints[0].color, TessilColor::Blue);
    ASSERT_EQ(level.speedUpPickups.size(), 1u);
    EXPECT_EQ(level.speedUpPickups[0].pickupType, LevelDescription::PickupTypeEnum::SlowTime);
    EXPECT_EQ(level.speedUpPickups[0].objectivesToUnlock, 2);
    ASSERT_EQ(level.areas.size(), 1u);
    // Two area effects on one object are joined bit by bit: 2 | 4 gives 6.
    EXPECT_EQ(level.areas[0].areaTypeMask, 2 | 4);
    EXPECT_FLOAT_EQ(level.areas[0].force.y, 3.0f);
    EXPECT_EQ(level.coins.size(), 2u);
    EXPECT_EQ(level.crystals.size(), 1u);
    EXPECT_EQ(level.extraStars.size(), 1u);
    EXPECT_EQ(level.autoSwitchGates.size(), 1u);
}

// Platform 0 sets none of these properties and shows the defaults; platform 1 overrides them. The
// later loads check the falling and locked kinds.
TEST(LevelDescription, ReadsSetPiecePropertiesWithDefaults) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(Fixture("setpiece-tilt.tmj"), level, error)) << error;
    ASSERT_EQ(level.platforms.size(), 3u);
    // This reference and the one to the bridge point into level.platforms. They must not be used
    // once level is loaded again further down, since the vector's elements may be replaced.
    const LevelDescription::Platform& plain = level.platforms[0];
    EXPECT_FALSE(plain.IsSetPiece());
    EXPECT_FALSE(plain.locked);
    // The defaults are filled in even on a platform that is neither locked nor moving, so a reader
    // of these fields cannot take them as a sign of a set piece; IsSetPiece answers that.
    EXPECT_EQ(plain.lockedTag, "locked");
    EXPECT_FLOAT_EQ(plain.triggerDistance, 5.0f);
    EXPECT_FLOAT_EQ(plain.disableDistance, 5.0f);
    EXPECT_EQ(plain.mover, LevelDescription::MoverEnum::None);
    EXPECT_FLOAT_EQ(plain.moverSpeed, 1.0f);
    EXPECT_TRUE(plain.moverUsePlayerDistance);

    const LevelDescription::Platform& bridge = level.platforms[1];
    EXPECT_TRUE(bridge.IsSetPiece());
    EXPECT_EQ(bridge.mover, LevelDescription::MoverEnum::BodySinMoveAndRotation);
    EXPECT_FLOAT_EQ(bridge.moverOffset.x, 0.4f);
    EXPECT_FLOAT_EQ(bridge.moverOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(bridge.moverRotationOffset, 6.0f);
    EXPECT_FLOAT_EQ(bridge.moverSpeed, 0.5f);
    EXPECT_FLOAT_EQ(bridge.moverTimingOffset, 0.0f);
    // Overrides the default of true seen on the plain platform, so an explicit false has to be
    // told apart from a missing property.
    EXPECT_FALSE(bridge.moverUsePlayerDistance);

    // Loads into the same description again. Index 1 was the moving bridge, and a platform cannot
    // both move and fall, so finding a falling one there shows that the old list was replaced and
    // not added to.
    ASSERT_TRUE(LevelDescription::Load(Fixture("setpiece-falling.tmj"), level, error)) << error;
    EXPECT_TRUE(level.platforms[1].falling);
    // The map's own value wins over the default of 5.
    EXPECT_FLOAT_EQ(level.platforms[1].triggerDistance, 1.0f);
    ASSERT_TRUE(LevelDescription::Load(Fixture("setpiece-locked.tmj"), level, error)) << error;
    EXPECT_TRUE(level.platforms[1].locked);
    EXPECT_TRUE(level.platforms[1].hideOnUnlock);
    EXPECT_EQ(level.platforms[1].tag, LevelDescription::kNeutralTag);  // its own surface, once open
}
