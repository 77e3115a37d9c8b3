// `simulate`'s pause and resume go through the HUD's pause button and the pause menu's continue
// button: the guard, the countdown and the frozen clock apply as in the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/util/LevelSimulation.h"
#include "support/TempFolder.h"

namespace {

LevelSimulation::Result Simulate(const char* script) {
    TempFolder data;
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(data.Path().string()));
    LevelSceneSource::SetLevelFile("Level-0-2", std::string(DICHROMA_TEST_FIXTURES) + "/hud/pause.tmj");
    LevelSimulation::Options options;
    options.sceneName = "Level-0-2";
    options.maxSeconds = 30;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(script, options.script, error)) << error;
    LevelSimulation::Result result;
    EXPECT_TRUE(LevelSimulation::Run(options, result, error)) << error;
    LevelSceneSource::ClearLevelFiles();
    engine::Platform::ResetPersistentDataPath();
    return result;
}

}  // namespace

TEST(SimulatedPause, PauseTimeIsNotCountedAndAnEarlyResumeIsIgnored) {
    const LevelSimulation::Result plain = Simulate("");
    ASSERT_TRUE(plain.finished);

    struct Case {
        const char* script;
        int pausedFrames;  // frames from the pause to the end of the countdown
    };
    const Case cases[] = {
        {"60 pause\n91 resume\n", 31 + 72},
        // 20 frames is inside the 0.5 s guard: that resume is ignored, the later one counts.
        {"60 pause\n80 resume\n130 resume\n", 70 + 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const LevelSimulation::Result paused = Simulate(c.script);
        ASSERT_TRUE(paused.finished);
        EXPECT_FLOAT_EQ(paused.time, plain.time) << "the level clock stands still while paused";
        EXPECT_EQ(paused.physicsSteps, plain.physicsSteps);
        EXPECT_NEAR(paused.frames - plain.frames, c.pausedFrames, 1);
    }
}
