/*
 * Plays a fixed number of frames without a window: it loads the scene, starts audio, steps the
 * engine, prints the summary and shuts down. Audio starts only after the scene checks, so a bad
 * scene name returns 2 before an output file is opened.
 */
#include "app/HeadlessRun.h"

#include "app/RunAudio.h"

#include <cstdio>

#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/Application.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "game/menus/GameScenesManager.h"

int RunHeadless(const HeadlessRunOptions& options) {
  engine::ChannelService::SetHeadless(true);
  engine::SceneDocument::Install();
  engine::HeadlessEngine engine;
  // Without a scene the run starts where the windowed game starts: at the intro.
  if (options.scene.empty() && engine::SceneManager::HasScene(GameScenesManager::kIntroSceneName)) {
    engine::SceneManager::LoadScene(GameScenesManager::kIntroSceneName);
  } else if (!options.scene.empty()) {
    // Asked first so that a misspelt name and a known scene that fails to load get different
    // messages; both return 2.
    if (!engine::SceneManager::HasScene(options.scene)) {
      std::fprintf(stderr, "dichroma: unknown scene '%s'\n", options.scene.c_str());
      return 2;
    }
    if (!engine::SceneManager::LoadScene(options.scene)) {
      std::fprintf(stderr, "dichroma: scene '%s' could not be loaded (see the log)\n", options.scene.c_str());
      return 2;
    }
  }
  std::string error;
  if (!RunAudio::Start(RunAudio::Mode::Headless, error)) {
    std::fprintf(stderr, "dichroma: %s\n", error.c_str());
    return 2;
  }
  engine.Step(options.frames);
  // Read before Quit, while the scene the run ended in is still there to name.
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  std::printf("headless: %d frames, %.3f s, scene \"%s\"\n", engine::Time::frameCount(),
              static_cast<double>(engine::Time::time()), active ? active->name().c_str() : "");
  engine::Application::Quit();
  RunAudio::Stop();
  // Closed last, so anything written during the quit or the audio shutdown still finds the store
  // open.
  engine::KeyValueStore::CloseMain();
  return 0;
}
