#include "app/DeveloperOverlay.h"

#include <fmt/format.h>

#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/platform/DebugGui.h"
#include "engine/render/Renderer.h"

void DeveloperOverlay::Update(double cpuMilliseconds, long allocations) {
  _accum += engine::Time::unscaledDeltaTime();
  _cpuAccum += cpuMilliseconds;
  ++_frames;
  if (_accum >= kUpdateInterval) {
    _fps = static_cast<float>(_frames) / _accum;
    _cpuMs = _cpuAccum / _frames;
    _accum = 0;
    _cpuAccum = 0;
    _frames = 0;
  }
  if (!_visible) return;
  const engine::Renderer& renderer = engine::Renderer::Instance();
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  _lines.clear();
  fmt::format_to(std::back_inserter(_lines),
                 "{:.2f} FPS ({:.2f} ms a frame, engine {:.2f} ms)\n"
                 "frame {}  time scale {:.2f}\n"
                 "draw calls {}  triangles {}\n"
                 "{} x {}  scene {}",
                 _fps, _fps > 0 ? 1000.0f / _fps : 0.0f, _cpuMs, engine::Time::frameCount(),
                 engine::Time::timeScale(), renderer.drawCallsLastFrame(), renderer.trianglesLastFrame(),
                 engine::Renderer::framebufferWidth(), engine::Renderer::framebufferHeight(),
                 scene ? scene->name() : std::string("-"));
  if (allocations >= 0) fmt::format_to(std::back_inserter(_lines), "\nallocations {}", allocations);
  if (engine::DebugGui::BeginWindow("Frame statistics (F3)", 8, 8)) engine::DebugGui::Text(_lines.c_str());
  engine::DebugGui::EndWindow();
}
