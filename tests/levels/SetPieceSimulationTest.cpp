// Set pieces in whole runs through the headless simulation: a lift carries the character up
// across a gap, a falling platform drops when the character comes near and harms no one, a locked
// bar stays deadly until the level's record opens it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/MainGameParts.h"
#include "game/util/LevelSimulation.h"
#include "support/TempFolder.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/levels/" + name; }

// Plays a fixture map as the playable level "Level-0-2" with progress in `data`.
LevelSimulation::Result Simulate(const std::string& map, const char* script, const TempFolder& data,
                                 float maxSeconds = 20, std::function<void(int)> afterFrame = {}) {
    EXPECT_TRUE(engine::Platform::SetPersistentDataPath(data.Path().string()));
    LevelSceneSource::SetLevelFile("Level-0-2", Fixture(map));
    LevelSimulation::Options options;
    options.sceneName = "Level-0-2";
    options.maxSeconds = maxSeconds;
    options.afterFrame = std::move(afterFrame);
    std::string error;
    EXPECT_TRUE(InputScript::Parse(script, options.script, error)) << error;
    LevelSimulation::Result result;
    EXPECT_TRUE(LevelSimulation::Run(options, result, error)) << error;
    LevelSceneSource::ClearLevelFiles();
    engine::Platform::ResetPersistentDataPath();
    return result;
}

// The player's feet and a platform's body position after one frame (bodies, not the interpolated
// Transforms).
struct Sample {
    int frame;
    engine::Vector2 player;
    engine::Vector2 platform;
};

std::function<void(int)> Watch(const char* platformName, std::vector<Sample>& samples) {
    return [platformName, &samples](int frame) {
        MainGameParts* parts = MainGameParts::Instance();
        engine::GameObject* platform = engine::GameObject::Find(platformName);
        auto* body = platform ? platform->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!parts || !parts->PlayerRigidbody2D() || !body) return;
        samples.push_back({frame, parts->PlayerRigidbody2D()->position(), body->position()});
    };
}

}  // namespace

TEST(SetPieceRuns, ALiftCarriesTheCharacterUpAcrossTheGap) {
    TempFolder data;
    std::vector<Sample> samples;
    LevelSimulation::Result r = Simulate("setpiece-lift.tmj", "", data, 20, Watch("Platform 2", samples));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.deaths, 0);
    // On the lift (x 10 .. 14, top 0.25 above its centre) the feet stay on its top while it rises
    // two units: carried, neither sinking in nor thrown off.
    int onLift = 0;
    float lowest = 100, highest = -100;
    for (const Sample& s : samples) {
        const bool over = s.player.x > s.platform.x - 1.6f && s.player.x < s.platform.x + 1.6f;
        if (!over || s.player.x < 10.5f) continue;
        ++onLift;
        EXPECT_NEAR(s.player.y, s.platform.y + 0.25f, 0.05f) << "frame " << s.frame << " x " << s.player.x;
        lowest = std::min(lowest, s.platform.y);
        highest = std::max(highest, s.platform.y);
    }
    EXPECT_GT(onLift, 20);
    EXPECT_GT(highest - lowest, 1.5f);

    // The same run again, step for step.
    TempFolder again;
    LevelSimulation::Result second = Simulate("setpiece-lift.tmj", "", again);
    EXPECT_EQ(second.frames, r.frames);
    EXPECT_EQ(second.scoreMs, r.scoreMs);
}
