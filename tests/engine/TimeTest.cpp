// Time: physics steps per frame under time scales, clamping, capture framerate, clocks.
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessEngine.h"
#include "Probe.h"

using namespace engine;

namespace {

// The time values are copied inside FixedUpdate because they differ there: once the frame is over,
// deltaTime and inFixedTimeStep no longer describe a physics step.
struct StepCounter : Behaviour {
  int fixedUpdates = 0;
  float fixedDelta = 0.0f;
  bool inFixed = false;
  void FixedUpdate() override {
    ++fixedUpdates;
    fixedDelta = Time::deltaTime();
    inFixed = Time::inFixedTimeStep();
  }
};

// The 60 frames make one real second, so the step count is timeScale / 0.02; for scale 0.5 that is
// 25.
struct ScaleCase {
  float timeScale;
  int physicsSteps;  // in 60 frames of 1/60 s with 0.02 s steps
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, SetsPhysicsStepsPerFrame) {
  HeadlessEngine engine;
  probe::PhaseMarks phases;
  phases.mark = false;
  StepCounter* counter = GameObject::Create("C")->AddComponent<StepCounter>();
  Time::SetTimeScale(GetParam().timeScale);
  engine.Step(60);
  EXPECT_EQ(phases.physicsSteps, GetParam().physicsSteps);
  EXPECT_EQ(counter->fixedUpdates, GetParam().physicsSteps);
  EXPECT_NEAR(Time::time(), GetParam().timeScale, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5);
  // At scale 0 no FixedUpdate runs, so the recorded fields still hold their initial values and
  // can't be compared.
  if (GetParam().physicsSteps > 0) {
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f) << "deltaTime inside FixedUpdate is the fixed step";
    EXPECT_TRUE(counter->inFixed);
  }
  EXPECT_FALSE(Time::inFixedTimeStep());
}

INSTANTIATE_TEST_SUITE_P(Base, TimeScale,
                         ::testing::Values(ScaleCase{1.0f, 50}, ScaleCase{0.5f, 25}, ScaleCase{0.0f, 0},
                                           ScaleCase{2.0f, 100}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                           // Test names can't hold a decimal point, so the scale is multiplied by
                           // ten: 0.5 becomes Scale5 and 2.0 becomes Scale20.
                           return "Scale" + std::to_string(static_cast<int>(info.param.timeScale * 10));
                         });

TEST(Time, LongFramesAreClampedButRealTimeIsNot) {
  HeadlessEngine engine;
  probe::PhaseMarks phases;
  phases.mark = false;
  engine.Step(1, 1.0f);
  // One third of a second is the default cap on a frame's scaled step; the unscaled and realtime
  // clocks still take the whole second.
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  // 0.333 / 0.02 is 16.67, and only whole steps are run.
  EXPECT_EQ(phases.physicsSteps, 16);  // 0.333 s of 0.02 s steps
  Time::SetMaximumDeltaTime(0.1f);
  engine.Step(1, 1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST(Time, CaptureFramerateFixesEveryFrame) {
  HeadlessEngine engine;
  Time::SetCaptureFramerate(30);
  // Each frame counts as 1/30 s whatever its real length, so three frames bring time to 0.1 s
  // while the realtime clock moves on by 1.5 s.
  engine.Step(3, 0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 30.0f);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.5f);
  // Zero turns the fixed rate off, and frames take their real length again.
  Time::SetCaptureFramerate(0);
  engine.Step(1, 0.05f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST(Time, SettingsRefuseNonsenseAndResetWithTheRuntime) {
  {
    // The inner block ends this runtime before the next one is built, so the checks below see what
    // a restart resets.
    HeadlessEngine engine;
    // A refused value leaves the setting as it was, here at its default.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetTimeScale(0.25f);
    Time::SetFixedDeltaTime(0.01f);
    // A 0.01 s step at quarter speed takes 0.01 / 0.25 = 0.04 s of real time.
    EXPECT_FLOAT_EQ(Time::fixedUnscaledDeltaTime(), 0.04f);
    engine.Step(10);
    // Seeding with 99 moves the stream off its default, so the match with seed 0 below can only
    // come from the reset.
    Random::InitState(99);
  }
  HeadlessEngine fresh;
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.0f);
  float first = Random::value();
  Random::InitState(0);
  EXPECT_EQ(first, Random::value()) << "a fresh runtime starts the random stream at seed 0";
}

// The hooks write through out without a check, so it must be set before any of them can run, to a
// list that still exists when the component is destroyed.
struct PauseProbe : Behaviour {
  std::string label;
  std::vector<std::string>* out = nullptr;
  void OnApplicationPause(bool paused) override { out->push_back(label + (paused ? ".pause" : ".resume")); }
  void OnApplicationQuit() override { out->push_back(label + ".quit"); }
  void OnDestroy() override { out->push_back(label + ".destroy"); }
};

TEST(Application, PauseAndQuitReachActiveComponents) {
  HeadlessEngine engine;
  std::vector<std::string> calls;
  PauseProbe* active = GameObject::Create("A")->AddComponent<PauseProbe>();
  active->label = "a";
  active->out = &calls;
  GameObject* off = GameObject::Create("B");
  off->SetActive(false);
  PauseProbe* inactive = off->AddComponent<PauseProbe>();
  inactive->label = "b";
  inactive->out = &calls;
  Application::NotifyPause(true);
  EXPECT_TRUE(Application::isPaused());
  Application::NotifyPause(false);
  Ref<PauseProbe> ref(active);
  // Quit destroys the scenes before it returns, while calls is still alive to receive the destroy
  // mark.
  Application::Quit();
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_FALSE(ref) << "scenes are torn down on quit";
  // The component on the inactive object hears nothing at all: it was never awake, so it gets no
  // OnDestroy either.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.pause", "a.resume", "a.quit", "a.destroy"}));
  int before = Time::frameCount();
  engine.Step();
  EXPECT_EQ(Time::frameCount(), before) << "no frames after quitting";
}

}  // namespace
