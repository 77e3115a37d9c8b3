/*
 * Serves the frame loop's clocks from one shared TimeState; nothing here advances them, and the
 * setters just store settings there. While inFixedStep is set, deltaTime and timeAsDouble switch
 * to the fixed clock, so the same gameplay code works in both loops. Out-of-range step, scale and
 * cap values are logged and leave the old setting in place.
 */
#include "engine/base/Time.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/RuntimeState.h"

namespace engine {

namespace {
detail::TimeState& T() { return detail::State().time; }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // Written as a negated comparison so that NaN, which fails every ordered test, is refused too.
  if (!(seconds >= 0.0001f)) {
    Log::Error("Time: fixedDeltaTime must be at least 0.0001 s (got {}).", seconds);
    return;
  }
  T().fixedDeltaTime = seconds;
}
float Time::fixedUnscaledDeltaTime() {
  // At scale 0.5 a 0.02 s step spans 0.04 s of real time; scale 0 is answered before the division.
  if (T().timeScale == 0.0f) return std::numeric_limits<float>::infinity();
  return T().fixedDeltaTime / T().timeScale;
}
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f) || scale > 100.0f) {
    Log::Error("Time: timeScale must be between 0 and 100 (got {}).", scale);
    return;
  }
  T().timeScale = scale;
}
// Subtracts in double before narrowing, so a short interval keeps its precision late in a long
// run.
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - T().levelLoadTime); }
int Time::frameCount() { return T().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) {
    Log::Error("Time: maximumDeltaTime must be positive (got {}).", seconds);
    return;
  }
  T().maximumDeltaTime = seconds;
}
int Time::captureFramerate() { return T().captureFramerate; }
void Time::SetCaptureFramerate(int framesPerSecond) { T().captureFramerate = framesPerSecond > 0 ? framesPerSecond : 0; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace engine
