/*
 * Drives one frame by calling the registered systems and the component runtime in a fixed order,
 * and keeps the process-wide paused and quitting flags. Time advances before the fixed steps, so
 * they consume what this frame added, and one frame may run none or several of them. Once quitting
 * is set, RunFrame returns at once.
 */
#include "engine/platform/Application.h"

#include "engine/base/Component.h"
#include "engine/base/Runtime.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"

namespace engine {

namespace {
bool g_quitting = false;
bool g_paused = false;
}  // namespace

void Application::ResetState() {
  g_quitting = false;
  g_paused = false;
}

void Application::RunFrame(float unscaledDeltaTime) {
  if (g_quitting) return;
  // 1. devices and window events
  Systems::ForEach([](EngineSystem& s) { s.PollDevices(); });
  // PollDevices may have led to Quit, which tears down the scenes, so the frame stops before time
  // advances.
  if (g_quitting) return;
  // 2. time
  Runtime::AdvanceTime(unscaledDeltaTime);
  // 3. physics steps
  while (Runtime::TakeFixedStep()) {
    Runtime::RunFixedUpdate();
    Runtime::ResumeFixedSequences();
    float dt = Time::fixedDeltaTime();
    Systems::ForEach([dt](EngineSystem& s) { s.PhysicsStep(dt); });
    Systems::ForEach([](EngineSystem& s) { s.AfterPhysicsStep(); });
    Runtime::EndFixedStep();
  }
  // 4. Start, Update, sequences
  Runtime::RunUpdate();
  Runtime::ResumeUpdateSequences();
  // 5. animation, LateUpdate
  float dt = Time::deltaTime();
  Systems::ForEach([dt](EngineSystem& s) { s.AdvanceAnimators(dt); });
  Runtime::RunLateUpdate();
  Systems::ForEach([](EngineSystem& s) { s.AfterLateUpdate(); });
  // 6. drawing
  Systems::ForEach([](EngineSystem& s) { s.Draw(); });
  // 7. end of frame
  Runtime::ResumeEndOfFrameSequences();
  Systems::ForEach([](EngineSystem& s) { s.EndOfFrame(); });
  Runtime::FinishFrame();
}

void Application::NotifyPause(bool paused) {
  // Set before the callbacks, so isPaused() already gives the new value inside OnApplicationPause.
  g_paused = paused;
  Runtime::ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::Quit() {
  if (g_quitting) return;
  Runtime::ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
  // Set between the two passes: isQuitting() is still false inside OnApplicationQuit but true for
  // code that runs during the teardown.
  g_quitting = true;
  Runtime::DestroyAllScenes();
}

bool Application::isQuitting() { return g_quitting; }
bool Application::isPaused() { return g_paused; }
int Application::framesRun() { return Time::frameCount(); }

}  // namespace engine
