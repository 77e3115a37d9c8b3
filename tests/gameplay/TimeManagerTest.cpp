// TimeManager: the pause and the game time scale combined, the real-time tween and its
// replacement rules, the level clock and the interpolation parameter. Frames are 1/60 s of
// real time, so a tween moves 1.5 / 60 = 0.025 scale units per frame.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/TimeManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPerFrame = TimeManager::kTweenRate * kFrame;

struct TimeWorld {
    engine::HeadlessEngine engine;
    TimeManager* time = nullptr;
    TimeWorld() { time = engine::GameObject::Create("Time")->AddComponent<TimeManager>(); }
};

TEST(TimeManager, TweenMovesAtOnePointFiveScaleUnitsPerRealSecondAndEndsOnTheTarget) {
    struct Case {
        float from;
        float to;
    };
    for (Case c : {Case{1.0f, 0.3f}, Case{0.5f, 1.0f}}) {
        SCOPED_TRACE(c.to);
        TimeWorld w;
        w.time->SetGameTimeScale(c.from);
        w.engine.Step(1);
        w.time->TweenToTimeScale(c.to);
        // The first step is taken at once, with the frame time of the frame before.
        EXPECT_NEAR(w.time->GameTimeScale(), c.from + (c.to > c.from ? kPerFrame : -kPerFrame), 1e-4f);
        EXPECT_TRUE(w.time->IsTweening());
        int frames = 0;
        while (w.time->IsTweening() && frames < 200) {
            w.engine.Step(1);
            ++frames;
            EXPECT_EQ(engine::Time::timeScale(), w.time->GameTimeScale());
        }
        EXPECT_EQ(w.time->GameTimeScale(), c.to);
        EXPECT_EQ(engine::Time::timeScale(), c.to);
        // |Δ| / 1.5 seconds of real time, give or take the frame that lands on the target.
        const float seconds = std::abs(c.to - c.from) / TimeManager::kTweenRate;
        EXPECT_NEAR(frames * kFrame, seconds, 2 * kFrame);
    }
}

TEST(TimeManager, PauseForcesZeroAndResumesToTheCurrentGameScale) {
    TimeWorld w;
    w.time->SetGameTimeScale(0.5f);
    w.time->SetPause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    w.engine.Step(10);
    w.time->SetPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // A tween keeps running during the pause; the applied scale stays 0 until it ends.
    w.time->SetPause(true);
    w.time->TweenToTimeScale(1.0f);
    w.engine.Step(5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_NEAR(w.time->GameTimeScale(), 0.5f + 6 * kPerFrame, 1e-4f);
    w.time->SetPause(false);
    EXPECT_EQ(engine::Time::timeScale(), w.time->GameTimeScale());
}

TEST(TimeManager, TweenReplacementRules) {
    // The same target as the current scale: nothing starts, a running tween goes on.
    {
        TimeWorld w;
        w.time->TweenToTimeScale(1.0f);
        EXPECT_FALSE(w.time->IsTweening());
        w.time->TweenToTimeScale(0.3f);
        w.engine.Step(3);
        const float now = w.time->GameTimeScale();
        w.time->TweenToTimeScale(now);
        EXPECT_TRUE(w.time->IsTweening());
        w.engine.Step(1);
        EXPECT_LT(w.time->GameTimeScale(), now);
    }
    // Writing the scale cancels the tween and the written value stays.
    {
        TimeWorld w;
        w.time->TweenToTimeScale(0.3f);
        w.engine.Step(3);
        w.time->SetGameTimeScale(0.8f);
        EXPECT_FALSE(w.time->IsTweening());
        w.engine.Step(10);
        EXPECT_EQ(w.time->GameTimeScale(), 0.8f);
        EXPECT_EQ(engine::Time::timeScale(), 0.8f);
    }
    // Another target replaces the running tween; a reset ends everything at 1.
    {
        TimeWorld w;
        w.time->TweenToTimeScale(0.3f);
        w.engine.Step(4);
        const float now = w.time->GameTimeScale();
        w.time->TweenToTimeScale(1.0f);
        w.engine.Step(1);
        EXPECT_GT(w.time->GameTimeScale(), now);
        w.time->TweenToTimeScale(0.3f);
        w.time->ResetGameTimeScale();
        EXPECT_FALSE(w.time->IsTweening());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST(TimeManager, LevelClockRunsOnScaledTimeAndStopsInPause) {
    TimeWorld w;
    w.engine.Step(5);
    w.time->MarkLevelStartTime();
    w.engine.Step(60);
    EXPECT_NEAR(w.time->LevelElapsedTime(), 1.0f, 1e-3f);
    w.time->SetPause(true);
    w.engine.Step(120);
    EXPECT_NEAR(w.time->LevelElapsedTime(), 1.0f, 1e-3f);
    w.time->SetPause(false);
    w.time->SetGameTimeScale(0.5f);
    w.engine.Step(60);
    EXPECT_NEAR(w.time->LevelElapsedTime(), 1.5f, 1e-3f);
    w.time->SetLevelStartTimeHack();
    EXPECT_NEAR(w.time->LevelElapsedTime(), 100.0f, 1e-3f);
}

// The accumulator starts one step behind, so the parameter is (time not yet stepped) / step − 1:
// in [−1, 0), moving with the frame/step pattern.
TEST(TimeManager, InterpolationParamFollowsThePhysicsAccumulator) {
    TimeWorld w;
    w.engine.Step(1);
    float previous = w.time->InterpolationParam();
    bool changed = false;
    for (int i = 0; i < 30; ++i) {
        w.engine.Step(1);
        const float param = w.time->InterpolationParam();
        EXPECT_GE(param, -1.0f - 1e-4f);
        EXPECT_LT(param, 1e-4f);
        changed = changed || param != previous;
        previous = param;
    }
    EXPECT_TRUE(changed);
}

}  // namespace
