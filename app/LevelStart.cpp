#include "app/LevelStart.h"

#include <cstdio>

#include "app/Showcase.h"
#include "app/ShowcaseHud.h"
#include "engine/base/SceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/menus/MainGameSceneLoader.h"

int StartFirstScene(const std::string& scene, const std::string& level, const char* command) {
  RegisterShowcaseScene();
  RegisterShowcaseHudScene();
  if (!scene.empty()) {
    if (engine::SceneManager::LoadScene(scene)) return 0;
    std::fprintf(stderr, "%s: unknown scene \"%s\"\n", command, scene.c_str());
    return 2;
  }
  GameDataManager* data = GameDataManager::Instance();
  int world = 0, index = 0;
  bool found = level.empty();
  for (int w = 0; data && !found && w < data->NumberOfWorlds(); ++w)
    for (int l = 0; !found && l < data->WorldStaticData(w)->NumberOfLevels(); ++l)
      if (data->LevelStaticData(w, l)->SceneName() == level) {
        world = w;
        index = l;
        found = true;
      }
  if (!found) {
    std::fprintf(stderr, "%s: no level named \"%s\" in the game data\n", command, level.c_str());
    return 2;
  }
  const ::LevelStaticData* chosen = data ? data->LevelStaticData(world, index) : nullptr;
  if (chosen && engine::SceneManager::HasScene(chosen->SceneName())) {
    MainGameSceneLoader::Instance()->LoadMainGameScene(world, index, 0);
  } else {
    engine::SceneManager::LoadScene("Showcase");
  }
  return 0;
}
