/*
 * Averages the frame rate over windows of real time and, while shown, prints it with the
 * renderer's counts. One static system object holds all the state; once installed it handles the
 * key, then the averaging, then the drawing in each pass.
 */
#include "app/DeveloperOverlay.h"

#include <iterator>
#include <string>

#include <fmt/format.h>

#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugGui.h"
#include "engine/render/Renderer.h"

namespace {

class OverlaySystem : public engine::EngineSystem {
 public:
  bool visible = false;

  // After LateUpdate: this frame's keys are still down, and the widgets' frame is open.
  void AfterLateUpdate() override {
    if (engine::Input::GetKeyDown(engine::KeyCode::F3)) visible = !visible;
    // Runs while hidden too, so a current average is ready when the overlay appears. Unscaled time
    // keeps slow motion from distorting it.
    _accum += engine::Time::unscaledDeltaTime();
    ++_frames;
    if (_accum >= DeveloperOverlay::kUpdateInterval) {
      // Four frames of 0.125 s reach 0.5 and give 4 / 0.5 = 8 FPS. The divisor is at least
      // kUpdateInterval, so never zero.
      _fps = static_cast<float>(_frames) / _accum;
      _accum = 0;
      _frames = 0;
    }
    if (!visible) return;
    const engine::Renderer& renderer = engine::Renderer::Instance();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    _lines.clear();  // keeps its capacity: no allocation once the text has been this long
    // Until the first window closes _fps is 0, and the frame time prints as 0.00 instead of
    // dividing by zero.
    fmt::format_to(std::back_inserter(_lines),
                   "{:.2f} FPS  {:.2f} ms a frame\n"
                   "frame {}  time scale {:.2f}\n"
                   "draw calls {}  triangles {}\n"
                   "{} x {}  scene {}",
                   _fps, _fps > 0 ? 1000.0f / _fps : 0.0f, engine::Time::frameCount(), engine::Time::timeScale(),
                   renderer.drawCallsLastFrame(), renderer.trianglesLastFrame(), engine::Renderer::framebufferWidth(),
                   engine::Renderer::framebufferHeight(), scene ? scene->name().c_str() : "-");
    if (engine::DebugGui::BeginWindow("Frame statistics (F3)", 8, 8)) engine::DebugGui::Text(_lines.c_str());
    engine::DebugGui::EndWindow();
  }

 private:
  float _accum = 0;  // real seconds in the present window
  int _frames = 0;
  float _fps = 0;
  std::string _lines;
};

// Static storage keeps the pointer handed to Systems valid between Install and Remove.
OverlaySystem g_overlay;

}  // namespace

void DeveloperOverlay::Install() { engine::Systems::Add(&g_overlay); }
void DeveloperOverlay::Remove() { engine::Systems::Remove(&g_overlay); }
bool DeveloperOverlay::visible() { return g_overlay.visible; }
