// project.json: loading, errors that name the field, layer names and masks.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/base/Runtime.h"
#include "engine/platform/HeadlessEngine.h"

#include <cstdio>
#include <fstream>

#include <string>

using namespace engine;

namespace {

// Loads physics settings from a file, from inline text and through PhysicsSystem::Start, then
// reads them back through the static accessors. The settings are shared by the whole process, so
// each fixture's TearDown restores the defaults and keeps one test's layers, tags and timestep
// from reaching the next. The error tests load a good text first and then a bad one, to see that a
// rejected load changes nothing.
class Settings : public ::testing::Test {
protected:
    void TearDown() override { PhysicsSettings::ResetToDefaults(); }
};

TEST_F(Settings, TheShippedProjectFileLoadsWithTheGameLayers) {
    std::string error;
    // Reads the project.json in the content directory, so a change there to the gravity, timestep,
    // layers or tags checked below has to be matched here.
    ASSERT_TRUE(PhysicsSettings::Load(std::string(DICHROMA_CONTENT_DIR) + "/project.json", &error)) << error;
    const PhysicsSettingsData& s = PhysicsSettings::Current();
    EXPECT_FLOAT_EQ(s.fixedTimestep, 0.02f);
    EXPECT_FLOAT_EQ(s.gravityY, -9.81f);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 9);
    // A mask has one bit per layer: 256 for Player plus 512 for Ground gives 768, whatever the
    // order of the names.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Player"}), (1 << 8) | (1 << 9));
    EXPECT_TRUE(PhysicsSettings::IsTagDefined("Player"));
    EXPECT_FALSE(PhysicsSettings::LayersCollide(LayerMask::NameToLayer("Ground"), LayerMask::NameToLayer("Areas")));
    EXPECT_TRUE(PhysicsSettings::LayersCollide(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Areas")));
}

TEST_F(Settings, ReadsEveryField) {
    // Layer numbers are JSON keys and therefore strings. 31 is the highest one accepted, the top
    // bit of a 32-bit mask.
    ASSERT_TRUE(PhysicsSettings::LoadFromText(R"({
        "gravity": [1, -20], "fixedTimestep": 0.01, "velocityIterations": 6, "positionIterations": 2,
        "queriesHitTriggers": true, "tags": ["Untagged", "Red"],
        "layers": {"3": "Walls", "31": "Last"}, "ignoreLayerCollisions": [["Walls", "Last"]]})",
                                              "inline"));
    const PhysicsSettingsData& s = PhysicsSettings::Current();
    EXPECT_FLOAT_EQ(s.gravityX, 1.0f);
    EXPECT_FLOAT_EQ(s.gravityY, -20.0f);
    EXPECT_FLOAT_EQ(s.fixedTimestep, 0.01f);
    EXPECT_EQ(s.velocityIterations, 6);
    EXPECT_EQ(s.positionIterations, 2);
    EXPECT_TRUE(s.queriesHitTriggers);
    EXPECT_TRUE(PhysicsSettings::IsTagDefined("Red"));
    EXPECT_FALSE(PhysicsSettings::IsTagDefined("Player"));
    EXPECT_EQ(LayerMask::LayerToName(31), "Last");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0); // built-in names stay unless replaced
    // The pair is listed once, by name, but must hold in both directions. Walls against Walls is
    // not listed and so still collides.
    EXPECT_FALSE(PhysicsSettings::LayersCollide(3, 31));
    EXPECT_FALSE(PhysicsSettings::LayersCollide(31, 3));
    EXPECT_TRUE(PhysicsSettings::LayersCollide(3, 3));
}

// One rejected text with the whole message it must produce. The message is compared for equality,
// so any rewording in the loader has to be repeated here.
struct BadFile {
    const char* name;
    const char* json;
    const char* expectedMessage;
};

// Derives from TestWithParam and not from Settings, so it needs a TearDown of its own.
class SettingsErrors : public ::testing::TestWithParam<BadFile> {
protected:
    void TearDown() override { PhysicsSettings::ResetToDefaults(); }
};

TEST_P(SettingsErrors, NameTheFileAndFieldAndKeepTheSettingsInForce) {
    const BadFile& c = GetParam();
    // Puts known values in force. The checks at the end look for layer 8 and 0.04 again, which a
    // load that applied fields before finding the error could have changed.
    ASSERT_TRUE(PhysicsSettings::LoadFromText(R"({"layers": {"8": "Player"}, "fixedTimestep": 0.04})", "good.json"));
    // Created after the good load and before the bad one, so what it captures belongs to the bad
    // text.
    LogCapture capture;
    std::string error;
    EXPECT_FALSE(PhysicsSettings::LoadFromText(c.json, "bad.json", &error));
    // The same text must reach both the caller's string and the error log.
    EXPECT_EQ(error, c.expectedMessage);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, c.expectedMessage));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_FLOAT_EQ(PhysicsSettings::Current().fixedTimestep, 0.04f);
}

// Several rows sit just past a limit: a timestep of 0 where it must be above 0, and layer 32 where
// 31 is the last. In UnknownPairLayer one name of the pair is valid, and the message must name the
// other.
INSTANTIATE_TEST_SUITE_P(
    Physics, SettingsErrors,
    ::testing::Values(
        BadFile{"NotJson", "{oops", "PhysicsSettings: 'bad.json' is not a JSON object; using default physics settings"},
        BadFile{"Gravity", R"({"gravity": [0]})", "PhysicsSettings: 'bad.json' field 'gravity' must be an array of two numbers"},
        BadFile{"Timestep", R"({"fixedTimestep": 0})", "PhysicsSettings: 'bad.json' field 'fixedTimestep' must be a number above 0"},
        BadFile{"LayerIndex", R"({"layers": {"32": "Beyond"}})",
                "PhysicsSettings: 'bad.json' field 'layers' has key '32', which is not a layer number 0..31"},
        BadFile{"DuplicateLayer", R"({"layers": {"8": "A", "9": "A"}})",
                "PhysicsSettings: 'bad.json' field 'layers' names layer 8 and layer 9 both 'A'"},
        BadFile{"UnknownPairLayer", R"({"ignoreLayerCollisions": [["Default", "Nope"]]})",
                "PhysicsSettings: 'bad.json' field 'ignoreLayerCollisions' names unknown layer 'Nope'"},
        BadFile{"BadTag", R"({"tags": ["A", 3]})", "PhysicsSettings: 'bad.json' field 'tags' must hold only non-empty strings"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST_F(Settings, StartAppliesTheFileToTimeAndTheWorldAndResetKeepsIt) {
    // The other tests here only touch the static settings; this one needs an engine because it
    // checks Time and Physics2D too.
    engine::HeadlessEngine engine;
    std::string path = ::testing::TempDir() + "physics_project.json";
    {
        // The block closes the stream, which flushes the text to disk before Start reads the file.
        std::ofstream file(path);
        file << R"({"gravity": [0, -5], "fixedTimestep": 0.01, "ignoreLayerCollisions": [["Default", "Water"]]})";
    }
    std::string error;
    ASSERT_TRUE(PhysicsSystem::Start(path, &error)) << error;
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -5.0f);
    // The file names no layers, so Default and Water have to resolve through the built-in names,
    // to 0 and 4.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 4));
    // Changes made at run time, which the reset must drop in favour of the loaded file: gravity
    // goes from 0 back to -5 and the pair is ignored again.
    Physics2D::SetGravity(Vector2(0.0f, 0.0f));
    Physics2D::IgnoreLayerCollision(0, 4, false);
    Runtime::Reset(); // a fresh engine: the loaded file is in force again
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -5.0f);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 4));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    std::remove(path.c_str());
    // The order matters: Physics2D takes its values from PhysicsSettings, so the defaults must be
    // in place first. TearDown resets only the settings, not Physics2D.
    PhysicsSettings::ResetToDefaults();
    Physics2D::ResetToSettings();
}

TEST_F(Settings, AMissingFileIsAnErrorAndLeavesTheDefaults) {
    std::string error;
    EXPECT_FALSE(PhysicsSettings::Load("/nonexistent/project.json", &error));
    // The error has to contain the path, so that the message tells which file could not be loaded.
    EXPECT_NE(error.find("/nonexistent/project.json"), std::string::npos);
    EXPECT_FLOAT_EQ(PhysicsSettings::Current().gravityY, -9.81f);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Default is layer 0, so its mask is 1 << 0 = 1. The unknown name adds no bit; its -1 must not
    // be used as a shift count.
    EXPECT_EQ(LayerMask::GetMask({"Nope", "Default"}), 1);
}

} // namespace
