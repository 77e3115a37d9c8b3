#pragma once
// Application: the frame loop. One call of RunFrame is one frame, in this order:
//   1. every system's PollDevices (device and window events; pause/quit notifications)
//   2. time advances: the frame time (or 1/captureFramerate) is clamped to maximumDeltaTime and
//      scaled by timeScale; the scaled time feeds the physics accumulator
//   3. while the accumulator holds a fixed step: Start of new components, FixedUpdate of every
//      active and enabled component, sequences waiting for NextFixedUpdate, every system's
//      PhysicsStep(fixedDeltaTime) then AfterPhysicsStep (contact and trigger callbacks)
//   4. Start of new components, Update, then sequences waiting a frame, seconds or a condition
//   5. every system's AdvanceAnimators(deltaTime), LateUpdate, every system's AfterLateUpdate
//   6. every system's Draw
//   7. sequences waiting for EndOfFrame, every system's EndOfFrame, due destructions (OnDisable,
//      OnDestroy), pending background scene loads, destroyed objects freed
//
//   Application::RunFrame(1.0f / 60);
//   Application::NotifyPause(true);  // OnApplicationPause(true) to every awake component on an
//                                    // active object; isPaused() reports the state
//   Application::Quit();             // OnApplicationQuit to the same set, then isQuitting()
//                                    // turns true and every scene is torn down (OnDisable,
//                                    // OnDestroy). Later RunFrame calls do nothing.
// Runtime::Reset clears the paused and quitting states.
namespace engine {

class Application {
 public:
  static void RunFrame(float unscaledDeltaTime);
  static void NotifyPause(bool paused);
  static void Quit();
  static bool isQuitting();
  static bool isPaused();
  // Frames run since the last reset (equals Time::frameCount()).
  static int framesRun();

 private:
  friend class Runtime;
  static void ResetState();
};

}  // namespace engine
