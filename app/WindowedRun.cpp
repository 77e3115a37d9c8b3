#include "app/WindowedRun.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/Showcase.h"
#include "engine/base/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Window.h"
#include "game/core/GameDataManager.h"
#include "game/menus/MainGameSceneLoader.h"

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
  if (options.scene.empty()) {
    // The game's own way into a level, through the scene flow (level scene plus the game scene
    // "Main"): the one named by --level, or the first level of the first world. Without static
    // data or level scenes, the showcase.
    GameDataManager* data = GameDataManager::Instance();
    int world = 0, level = 0;
    bool found = options.level.empty();
    for (int w = 0; data && !found && w < data->NumberOfWorlds(); ++w)
      for (int l = 0; !found && l < data->WorldStaticData(w)->NumberOfLevels(); ++l)
        if (data->LevelStaticData(w, l)->SceneName() == options.level) {
          world = w;
          level = l;
          found = true;
        }
    if (!found) {
      std::fprintf(stderr, "dichroma: no level named \"%s\" in the game data\n", options.level.c_str());
      engine::Window::Close();
      return 2;
    }
    const ::LevelStaticData* chosen = data ? data->LevelStaticData(world, level) : nullptr;
    if (chosen && engine::SceneManager::HasScene(chosen->SceneName())) {
      MainGameSceneLoader::Instance()->LoadMainGameScene(world, level, 0);
    } else {
      engine::SceneManager::LoadScene("Showcase");
    }
  } else if (!engine::SceneManager::LoadScene(options.scene)) {
    std::fprintf(stderr, "dichroma: unknown scene \"%s\"\n", options.scene.c_str());
    engine::Window::Close();
    return 2;
  }
  engine::ChannelService::SetHeadless(false);
  // Keyboard, controllers and touch come from SDL for as long as the window is open.
  engine::SdlInput devices;
  engine::Input::SetBackend(&devices);
  devices.Open();
  const int listener = engine::Window::AddEventListener([&devices](const SDL_Event& e) { devices.HandleEvent(e); });

  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  int framesRun = 0;
  while (!engine::Application::isQuitting() && (options.frames <= 0 || framesRun < options.frames)) {
    ++framesRun;
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    engine::Window::PumpEvents();  // before the input system polls, so input belongs to this frame
    engine::Application::RunFrame(dt);
    engine::Window::Present();
  }
  // Quitting notifies every component (the game saves on it) before the window goes.
  if (!engine::Application::isQuitting()) engine::Application::Quit();
  engine::KeyValueStore::CloseMain();
  engine::Window::RemoveEventListener(listener);
  engine::Input::SetBackend(nullptr);
  engine::Window::Close();
  std::printf("window: %d frames\n", framesRun);
  return 0;
}
