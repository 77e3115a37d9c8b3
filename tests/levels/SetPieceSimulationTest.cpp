// Set pieces in whole runs through the headless simulation: a lift carries the character up or
// down across a gap, a swaying bridge tilts under it, a falling platform drops when the character
// comes near and harms no one, a locked bar stays deadly until the level's record opens it; boost
// pickups by objectives earned, and the areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

// The player's feet, velocity and gravity scale, and a platform's body position, after one frame
// (bodies, not the interpolated Transforms).
struct Sample {
    int frame;
    engine::Vector2 player;
    engine::Vector2 velocity;
    float gravityScale;
    engine::Vector2 platform;
    float platformRotation;  // degrees
};

std::function<void(int)> Watch(const char* platformName, std::vector<Sample>& samples) {
    return [platformName, &samples](int frame) {
        MainGameParts* parts = MainGameParts::Instance();
        engine::Rigidbody2D* player = parts ? parts->PlayerRigidbody2D() : nullptr;
        engine::GameObject* platform = engine::GameObject::Find(platformName);
        auto* body = platform ? platform->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!player || !body) return;
        samples.push_back(
            {frame, player->position(), player->velocity(), player->gravityScale(), body->position(), body->rotation()});
    };
}

int Count(const LevelSimulation::Result& r, const std::string& event, const std::string& kind = {}) {
    int n = 0;
    for (const auto& e : r.events) n += e.event == event && (kind.empty() || e.kind == kind);
    return n;
}

}  // namespace

TEST(SetPieceRuns, ALiftCarriesTheCharacterAcrossTheGapUpOrDown) {
    // The lift fills the gap at x 10 .. 14 and moves two units while the character crosses it.
    for (const char* map : {"setpiece-lift.tmj", "setpiece-lift-down.tmj"}) {
        SCOPED_TRACE(map);
        TempFolder data;
        std::vector<Sample> samples;
        LevelSimulation::Result r = Simulate(map, "", data, 20, Watch("Platform 2", samples));
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.deaths, 0);
        // On the lift (its top 0.25 above its centre) the feet stay on its top: carried, neither
        // sinking in, nor thrown off going up, nor left behind going down.
        int onLift = 0;
        float lowest = 100, highest = -100;
        for (const Sample& s : samples) {
            const bool over = s.player.x > s.platform.x - 1.6f && s.player.x < s.platform.x + 1.6f;
            if (!over) continue;
            ++onLift;
            EXPECT_NEAR(s.player.y, s.platform.y + 0.25f, 0.02f) << "frame " << s.frame << " x " << s.player.x;
            lowest = std::min(lowest, s.platform.y);
            highest = std::max(highest, s.platform.y);
        }
        EXPECT_GT(onLift, 20);
        EXPECT_GT(highest - lowest, 1.5f);

        // The same run again, step for step.
        TempFolder again;
        LevelSimulation::Result second = Simulate(map, "", again);
        EXPECT_EQ(second.frames, r.frames);
        EXPECT_EQ(second.scoreMs, r.scoreMs);
    }
}

TEST(SetPieceRuns, ASwayingTiltingBridgeKeepsTheCharacterOnIt) {
    // A 7-unit bridge (0.5 thick) sways ±0.4 units and tilts ±6° on the clock, half a cycle a second.
    TempFolder data;
    std::vector<Sample> samples;
    LevelSimulation::Result r = Simulate("setpiece-tilt.tmj", "", data, 20, Watch("Platform 2", samples));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.deaths, 0);
    int onBridge = 0;
    float steepest = 0;
    for (const Sample& s : samples) {
        const float dx = s.player.x - s.platform.x;
        if (std::fabs(dx) > 3.0f) continue;
        ++onBridge;
        const float angle = std::remainder(s.platformRotation, 360.0f) * 3.1415927f / 180.0f;
        const float top = s.platform.y + dx * std::tan(angle) + 0.25f / std::cos(angle);
        EXPECT_NEAR(s.player.y, top, 0.02f) << "frame " << s.frame << " x " << s.player.x;
        steepest = std::max(steepest, std::fabs(std::remainder(s.platformRotation, 360.0f)));
    }
    EXPECT_GT(onBridge, 50);
    EXPECT_GT(steepest, 3.0f);

    // A second run replays the first exactly, pose for pose.
    TempFolder again;
    std::vector<Sample> replay;
    Simulate("setpiece-tilt.tmj", "", again, 20, Watch("Platform 2", replay));
    ASSERT_EQ(replay.size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(replay[i].player.x, samples[i].player.x) << "frame " << samples[i].frame;
        ASSERT_EQ(replay[i].player.y, samples[i].player.y) << "frame " << samples[i].frame;
        ASSERT_EQ(replay[i].platform.x, samples[i].platform.x) << "frame " << samples[i].frame;
        ASSERT_EQ(replay[i].platformRotation, samples[i].platformRotation) << "frame " << samples[i].frame;
    }
}

TEST(SetPieceRuns, AFallingPlatformDropsWhenTheCharacterComesNearAndHarmsNoOne) {
    // The bridge over the gap (x 10 .. 14, centre 12) falls once the player's x reaches 11.
    struct Case {
        const char* name;
        const char* script;
        bool finished;
    };
    for (Case c : {Case{"jumping off it to the far side", "140 jump+\n150 jump-\n", true},
                   Case{"riding it down into the pit", "", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        std::vector<Sample> samples;
        LevelSimulation::Result r = Simulate("setpiece-falling.tmj", c.script, data, 6, Watch("Platform 2", samples));
        EXPECT_EQ(r.finished, c.finished);
        EXPECT_EQ(r.deaths, 0);
        ASSERT_FALSE(samples.empty());
        const float hanging = samples.front().platform.y;
        EXPECT_NEAR(hanging, 1.75f, 1e-4f);
        float lowest = hanging;
        const Sample* frozen = nullptr;
        for (const Sample& s : samples) {
            if (s.player.x < 10.9f) {
                EXPECT_FLOAT_EQ(s.platform.y, hanging) << "frame " << s.frame;
            }
            EXPECT_NEAR(s.platform.x, 12.0f, 0.05f);  // straight down (the runner nudges it a little)
            lowest = std::min(lowest, s.platform.y);
            // Five units past it, it freezes where it is for good.
            if (frozen) {
                EXPECT_FLOAT_EQ(s.platform.y, frozen->platform.y) << "frame " << s.frame;
            }
            if (!frozen && s.player.x >= 17.05f) frozen = &s;
        }
        EXPECT_LT(lowest, hanging - 0.5f);
        EXPECT_EQ(frozen != nullptr, c.finished);
    }
}

TEST(SetPieceRuns, ALockedBarKillsUntilTheRecordOpensIt) {
    TempFolder data;
    // Nothing earned: the bar at head height is locked, and its locked surface kills.
    LevelSimulation::Result first = Simulate("setpiece-locked.tmj", "", data);
    EXPECT_TRUE(first.dead);
    ASSERT_EQ(Count(first, "death"), 1);
    EXPECT_NEAR(first.events.back().x, 9.7f, 0.1f);  // against the bar's left side at x 10

    // Jumping over it finishes the level with its coins and crystals (none of either) ...
    LevelSimulation::Result over = Simulate("setpiece-locked.tmj", "100 jump+\n112 jump-\n", data);
    EXPECT_TRUE(over.finished);
    // ... and the next run starts with the bar gone: running straight through finishes.
    LevelSimulation::Result through = Simulate("setpiece-locked.tmj", "", data);
    EXPECT_TRUE(through.finished);
    EXPECT_EQ(through.deaths, 0);

    // A level whose unlockAllPlatforms switch is on opens it on the very first run.
    TempFolder fresh;
    LevelSimulation::Result open = Simulate("setpiece-locked-open.tmj", "", fresh);
    EXPECT_TRUE(open.finished);
    EXPECT_EQ(open.deaths, 0);
}

TEST(SetPieceRuns, BoostPickupsShowAsTheLevelsObjectivesAreEarned) {
    // A bolt that needs two objectives and a skate that needs three. Each finish of this level
    // (no coins, no crystals, no switch) earns more: coins and crystals first, then no switch.
    TempFolder data;
    struct Run {
        int bolts, skates;
    };
    for (Run expected : {Run{0, 0}, Run{1, 0}, Run{1, 1}}) {
        LevelSimulation::Result r = Simulate("setpiece-boosts.tmj", "", data);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(Count(r, "pickup", "bolt"), expected.bolts);
        EXPECT_EQ(Count(r, "pickup", "skate"), expected.skates);
    }
}

TEST(SetPieceRuns, AreasChangeTheMotionWhileTheCharacterIsInside) {
    TempFolder data;
    std::vector<Sample> samples;
    // Areas: no friction at x 6 .. 10, an upward push at 16 .. 19, no gravity with a light push
    // at 26 .. 32 (the area detector looks at the feet).
    LevelSimulation::Result r = Simulate("setpiece-areas.tmj", "", data, 20, Watch("Platform 1", samples));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.deaths, 0);
    float fastest = 0, pushedHighest = 0, floatingHighest = 0, landedAfter = 100;
    for (const Sample& s : samples) {
        const float x = s.player.x;
        if (x > 3 && x < 6) {
            EXPECT_LT(s.velocity.x, 4.6f);  // the running top speed
            EXPECT_NEAR(s.player.y, 2.0f, 0.02f);
        }
        if (x > 6.2f && x < 10) fastest = std::max(fastest, s.velocity.x);
        if (x > 16 && x < 19.5f) pushedHighest = std::max(pushedHighest, s.player.y);
        if (x > 26.2f && x < 31.8f) {
            EXPECT_EQ(s.gravityScale, 0.0f);
            floatingHighest = std::max(floatingHighest, s.player.y);
        } else if (x > 33) {
            EXPECT_EQ(s.gravityScale, 1.5f);  // the scale the character was made with
            landedAfter = std::min(landedAfter, s.player.y);
        }
    }
    EXPECT_GT(fastest, 5.0f);
    EXPECT_GT(pushedHighest, 2.2f);
    EXPECT_GT(floatingHighest, 2.2f);
    EXPECT_NEAR(landedAfter, 2.0f, 0.02f);
}
