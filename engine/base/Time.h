#pragma once
// Time: the clocks of the frame loop (all in seconds).
//
//   deltaTime()              scaled length of this frame (clamped to maximumDeltaTime, times
//                            timeScale); inside FixedUpdate and the physics step it is
//                            fixedDeltaTime()
//   unscaledDeltaTime()      real length of this frame (or 1/captureFramerate)
//   fixedDeltaTime()         length of one physics step in scaled time (default 0.02);
//                            SetFixedDeltaTime(s) (values below 0.0001 are refused)
//   fixedUnscaledDeltaTime() fixedDeltaTime / timeScale (infinite at time scale 0)
//   time()                   scaled seconds since start (fixedTime() inside the physics loop)
//   unscaledTime()           unscaled seconds since start
//   fixedTime()              scaled time of the latest physics step
//   timeScale()              SetTimeScale(s): 1 normal, 0.5 slow motion, 0 paused (no physics
//                            steps, no scaled time); negative values are refused
//   timeSinceLevelLoad()     scaled seconds since the latest LoadScene(Single)
//   frameCount()             frames started so far (1 during the first frame)
//   realtimeSinceStartup()   headless: sum of the frame times handed to the loop (deterministic)
//   maximumDeltaTime()       cap on one frame's scaled time before scaling (default 1/3 s);
//                            SetMaximumDeltaTime(s)
//   captureFramerate()       SetCaptureFramerate(n): when n > 0 every frame lasts exactly 1/n s
//   inFixedTimeStep()        true inside FixedUpdate and the physics step
// The physics loop takes steps while the accumulated scaled time holds a fixed step, so a time
// scale of 0.5 gives half as many steps per frame and 0 gives none.
namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float timeSinceLevelLoad();
  static int frameCount();
  static float realtimeSinceStartup();
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int captureFramerate();
  static void SetCaptureFramerate(int framesPerSecond);
  static bool inFixedTimeStep();

  // Double-precision clocks for code that accumulates over long runs.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
};

}  // namespace engine
