#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/DeviceLibraries.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/util/LevelSimulation.h"
#include "support/TempFolder.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/levels/" + name; }

// Plays a fixture map as the tutorial level "LevelT-0-0", progress in `data` (a fresh folder
// unless given).
LevelSimulation::Result Simulate(const std::string& map, const char* script, float maxSeconds = 60,
                                 const TempFolder* data = nullptr) {
    TempFolder fresh;
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath((data ? data : &fresh)->Path().string()));
    LevelSceneSource::SetLevelFile("LevelT-0-0", Fixture(map));
    LevelSimulation::Options options;
    options.sceneName = "LevelT-0-0";
    options.maxSeconds = maxSeconds;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(script, options.script, error)) << error;
    LevelSimulation::Result result;
    EXPECT_TRUE(LevelSimulation::Run(options, result, error)) << error;
    LevelSceneSource::ClearLevelFiles();
    engine::Platform::ResetPersistentDataPath();
    return result;
}

int Count(const LevelSimulation::Result& r, const std::string& event) {
    int n = 0;
    for (const auto& e : r.events) n += e.event == event;
    return n;
}

}  // namespace

// A replay needs no window, sound or text drawing: none of their libraries is loaded for it, from
// the data folder and language found at start to the run's last save (start-up would pay for
// loading them and their dependencies in every simulate process).
TEST(LevelSimulation, AHeadlessRunLoadsNoDeviceLibrary) {
    if (!engine::DeviceLibraries::Lazy()) GTEST_SKIP() << "device libraries are linked at start on this system";
    TempFolder home;
    const char* old = getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    engine::Platform::ResetPersistentDataPath();
    EXPECT_FALSE(engine::Platform::PersistentDataPath().empty());
    engine::Platform::SystemLanguage();
    if (old) setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    LevelSimulation::Result r = Simulate("run.tmj", "30 jump+\n40 jump-\n");
    EXPECT_TRUE(r.finished);
    using engine::DeviceLibrary;
    for (DeviceLibrary library : {DeviceLibrary::SDL2, DeviceLibrary::OpenAL, DeviceLibrary::FreeType,
                                  DeviceLibrary::HarfBuzz, DeviceLibrary::FriBidi})
        EXPECT_FALSE(engine::DeviceLibraries::Loaded(library)) << engine::DeviceLibraries::FileName(library);
}

TEST(LevelSimulation, RunsToTheFinish) {
    TempFolder data;
    LevelSimulation::Result r = Simulate("run.tmj", "30 jump+\n40 jump-\n", 60, &data);
    EXPECT_TRUE(std::filesystem::exists(data / "GameDynamicData"));  // the finished run was saved
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.dead);
    EXPECT_FALSE(r.timeout);
    EXPECT_EQ(r.deaths, 0);
    EXPECT_GT(r.time, 2.0f);  // about 15 units at a top speed under 5 units/s
    EXPECT_LT(r.time, 6.0f);
    EXPECT_EQ(r.scoreMs, LevelSimulation::ScoreForTime(r.time));
    EXPECT_FLOAT_EQ(r.progress, 1.0f);
    EXPECT_EQ(Count(r, "jump"), 1);
    EXPECT_EQ(Count(r, "finish"), 1);
    ASSERT_FALSE(r.events.empty());
    EXPECT_EQ(r.events.back().event, "finish");
    EXPECT_EQ(r.events.back().frame + 1, r.frames);
    EXPECT_GE(r.events.back().x, 15.0f);
    EXPECT_EQ(r.coinsTotal, 1);
    EXPECT_FALSE(r.colorSwitchUsed);
    // Physics steps of 0.02 s against frames of 1/60 s.
    EXPECT_NEAR(r.physicsSteps, r.frames * (1.0 / 60) / 0.02, 2);

    // The same inputs give the same run.
    LevelSimulation::Result again = Simulate("run.tmj", "30 jump+\n40 jump-\n");
    EXPECT_EQ(again.frames, r.frames);
    EXPECT_EQ(again.scoreMs, r.scoreMs);
}

TEST(LevelSimulation, DiesOnAFloorOfTheOtherColour) {
    LevelSimulation::Result r = Simulate("wrong-floor.tmj", "");
    EXPECT_TRUE(r.dead);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(r.deaths, 1);
    ASSERT_EQ(Count(r, "death"), 1);
    EXPECT_EQ(r.events.back().event, "death");
    EXPECT_GT(r.events.back().x, 5.5f);  // where the red floor begins
    EXPECT_LT(r.events.back().x, 7.0f);
    EXPECT_LT(r.progress, 0.5f);

    // Switching to red in the air, before landing on it, survives (switching on the blue floor
    // itself would kill: that floor no longer fits).
    LevelSimulation::Result saved = Simulate("wrong-floor.tmj", "55 jump+\n65 jump-\n68 switch\n");
    EXPECT_TRUE(saved.finished);
    EXPECT_TRUE(saved.colorSwitchUsed);
    EXPECT_EQ(Count(saved, "switch"), 1);
}

TEST(LevelSimulation, TimesOutOnTheLevelClockAndWhenPausedForGood) {
    LevelSimulation::Result r = Simulate("run.tmj", "", 1.0f);
    EXPECT_TRUE(r.timeout);
    EXPECT_FALSE(r.finished);
    EXPECT_NEAR(r.time, 1.0f, 0.02f);
    EXPECT_NEAR(r.frames, 60, 1);
    EXPECT_GT(r.progress, 0.0f);

    // A pause never resumed stops the level clock; the run still ends, a time limit of frames
    // after the script's last action.
    LevelSimulation::Result paused = Simulate("run.tmj", "10 pause\n", 1.0f);
    EXPECT_TRUE(paused.timeout);
    EXPECT_LT(paused.time, 0.2f);
    EXPECT_NEAR(paused.frames, 10 + 60, 2);
}

TEST(LevelSimulation, DeathsAfterACheckpointRespawnThere) {
    LevelSimulation::Result r = Simulate("checkpoint.tmj", "", 3.0f);
    EXPECT_FALSE(r.dead);
    EXPECT_TRUE(r.timeout);
    EXPECT_GE(r.deaths, 2);
    EXPECT_EQ(r.respawns, r.deaths);
    ASSERT_GE(Count(r, "respawn"), 1);
    for (size_t i = 0; i < r.events.size(); ++i) {
        const auto& e = r.events[i];
        if (e.event != "respawn") continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(r.events[i - 1].event, "death");  // each respawn follows its death
        EXPECT_EQ(r.events[i - 1].step, e.step);
        EXPECT_GT(r.events[i - 1].x, 7.0f);  // it died on the red floor, not at the checkpoint
        EXPECT_NEAR(e.x, 4.5f, 0.01f);  // the checkpoint's centre
        EXPECT_NEAR(e.y, 3.5f, 0.01f);
        break;
    }
    EXPECT_GE(Count(r, "checkpoint"), 1);
}

// After a respawn the character lives until it meets the red floor again: the colour window or
// wrong-floor countdown of the contact that killed it must not kill it a second time in mid-air.
TEST(LevelSimulation, ARespawnDoesNotInheritTheDeathThatCausedIt) {
    LevelSimulation::Result r = Simulate("checkpoint.tmj", "", 3.0f);
    int lastRespawnFrame = -1;
    for (const auto& e : r.events) {
        if (e.event == "respawn") lastRespawnFrame = e.frame;
        if (e.event == "death" && lastRespawnFrame >= 0) {
            EXPECT_GT(e.frame - lastRespawnFrame, 30) << "died again " << e.frame - lastRespawnFrame << " frames after a respawn";
            EXPECT_GT(e.x, 7.0f) << "died away from the red floor";
        }
    }
    EXPECT_EQ(r.deaths, 2);  // at the red floor, twice in 3 s
}
