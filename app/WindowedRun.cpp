#include "app/WindowedRun.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/AllocationCounter.h"
#include "app/DeveloperOverlay.h"
#include "app/LevelStart.h"
#include "app/RunAudio.h"
#include "engine/base/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/DebugGui.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiPointer.h"

int RunWindowed(const WindowedRunOptions& options) {
  engine::HeadlessEngine runtime;  // a fresh runtime; the window supplies real frame times
  engine::WindowConfig config;
  config.fullscreen = options.fullscreen;
  std::string error;
  if (!engine::Window::Open(config, error)) {
    std::fprintf(stderr, "dichroma: %s\n(use --headless to run without a window)\n", error.c_str());
    return 1;
  }
  // Sound first, so the first scene's clips are decoded as they load.
  if (!RunAudio::Start(RunAudio::Mode::Windowed, error)) {
    std::fprintf(stderr, "dichroma: %s\n", error.c_str());
    engine::Window::Close();
    return 2;
  }
  if (const int code = StartFirstScene(options.scene, options.level, "dichroma"); code != 0) {
    RunAudio::Stop();
    engine::Window::Close();
    return code;
  }
  engine::ChannelService::SetHeadless(false);
  // The desktop edition has no videos: a rewarded video is logged and never rewarded.
  engine::ChannelService::SetGrantsRewards(false);
  // Keyboard, controllers and touch come from SDL for as long as the window is open.
  engine::SdlInput devices;
  engine::Input::SetBackend(&devices);
  devices.Open();
  // Touches and the mouse come in window coordinates: tell the input and the pointer the window's
  // size now (SDL reports only later changes), and again on every resize.
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &windowWidth, &windowHeight);
  devices.SetWindowSize(windowWidth, windowHeight);
  engine::UiPointer::SetTouchSpace(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  // The developer widgets (F3 overlay, tools' sliders); a click they take is not the game's.
  if (!engine::DebugGui::Open()) std::fprintf(stderr, "dichroma: developer widgets unavailable\n");
  DeveloperOverlay::Install();
  const int listener = engine::Window::AddEventListener([&devices](const SDL_Event& e) {
    const bool mouseEvent = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
    if (engine::DebugGui::HandleEvent(&e) && mouseEvent) return;
    devices.HandleEvent(e);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      engine::UiPointer::SetTouchSpace(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
  });

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  int framesRun = 0;
  engine::FrameStats stats;
  if (options.stats) {
    stats.Reserve(options.frames > 0 ? options.frames : 100'000);
    AllocationCounter::SetEnabled(true);
  }
  while (!engine::Application::isQuitting() && (options.frames <= 0 || framesRun < options.frames)) {
    ++framesRun;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine::Window::PumpEvents();  // before the input system polls, so input belongs to this frame
    const long allocationsBefore = AllocationCounter::Count();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    engine::Application::RunFrame(dt);
    if (options.stats) {
      const double cpuMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / frequency;
      const engine::Renderer& renderer = engine::Renderer::Instance();
      stats.Record(renderer.drawCallsLastFrame(), renderer.trianglesLastFrame(), cpuMs,
                   AllocationCounter::Count() - allocationsBefore);
    }
    engine::Window::Present();
  }
  AllocationCounter::SetEnabled(false);
  // Quitting notifies every component (the game saves on it) before the window goes.
  if (!engine::Application::isQuitting()) engine::Application::Quit();
  RunAudio::Stop();
  engine::KeyValueStore::CloseMain();
  engine::Window::RemoveEventListener(listener);
  DeveloperOverlay::Remove();
  engine::DebugGui::Close();
  engine::Input::SetBackend(nullptr);
  engine::UiPointer::SetTouchSpace(0, 0);
  engine::Window::Close();
  std::printf("window: %d frames\n", framesRun);
  if (options.stats) std::printf("%s\n", stats.Summary().c_str());
  return 0;
}
