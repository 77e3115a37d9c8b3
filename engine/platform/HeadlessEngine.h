#pragma once
// HeadlessEngine: a fresh engine runtime for tests, tools and `dichroma --headless`.
//
//   engine::HeadlessEngine engine;      // Runtime::Reset(): empty scene, time 0, seed 0
//   ... build objects, load scenes ...
//   engine.Step();                      // one frame of 1/60 s
//   engine.Step(120);                   // 120 frames
//   engine.Step(10, 0.05f);             // 10 frames of 0.05 s
//   engine.StepSeconds(2.0f);           // frames of 1/60 s until 2 s of frame time have passed
//                                       // (rounded to whole frames)
//   // destructor: Runtime::Reset() again, so the next test starts clean
// Create one per test; two alive at once share the same runtime.
namespace engine {

class HeadlessEngine {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  HeadlessEngine();
  ~HeadlessEngine();
  HeadlessEngine(const HeadlessEngine&) = delete;
  HeadlessEngine& operator=(const HeadlessEngine&) = delete;

  void Step(int frames = 1, float frameTime = kDefaultFrameTime);
  // Returns the number of frames run.
  int StepSeconds(float seconds, float frameTime = kDefaultFrameTime);
};

}  // namespace engine
