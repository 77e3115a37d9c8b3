/*
 * Runs application frames on demand between two runtime resets.
 */
#include "engine/platform/HeadlessEngine.h"

#include <cmath>

#include "engine/base/Runtime.h"
#include "engine/platform/Application.h"

namespace engine {

HeadlessEngine::HeadlessEngine() { Runtime::Reset(); }
HeadlessEngine::~HeadlessEngine() { Runtime::Reset(); }

void HeadlessEngine::Step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) Application::RunFrame(frameTime);
}

int HeadlessEngine::StepSeconds(float seconds, float frameTime) {
  // Negated comparisons, so that NaN also gives 0 frames.
  if (!(frameTime > 0.0f) || !(seconds > 0.0f)) return 0;
  // 2 s over the float 1/60 comes out just under 120; truncating would run 119 frames.
  int frames = static_cast<int>(std::lround(static_cast<double>(seconds) / frameTime));
  Step(frames, frameTime);
  return frames;
}

}  // namespace engine
