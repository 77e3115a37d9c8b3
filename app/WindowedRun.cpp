#include "app/WindowedRun.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/Showcase.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"

int RunWindowed(const WindowedRunOptions& options) {
  engine::HeadlessEngine runtime;  // a fresh runtime; the window supplies real frame times
  engine::WindowConfig config;
  config.fullscreen = options.fullscreen;
  std::string error;
  if (!engine::Window::Open(config, error)) {
    std::fprintf(stderr, "dichroma: %s\n(use --headless to run without a window)\n", error.c_str());
    return 1;
  }
  RegisterShowcaseScene();
  if (!engine::SceneManager::LoadScene(options.scene)) {
    std::fprintf(stderr, "dichroma: unknown scene \"%s\"\n", options.scene.c_str());
    engine::Window::Close();
    return 2;
  }
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!engine::Application::isQuitting()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine::Application::RunFrame(dt);
    engine::Window::Present();
  }
  engine::Window::Close();
  return 0;
}
