#include "app/LevelStart.h"

#include <cstdio>
#include <filesystem>

#include "app/Showcase.h"
#include "app/ShowcaseHud.h"
#include "engine/base/SceneManager.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/MainGameSceneLoader.h"

int StartFirstScene(const std::string& scene, const std::string& level, const char* command) {
  RegisterShowcaseScene();
  RegisterShowcaseHudScene();
  // The language is chosen before the first screen builds its texts (and a scripted run reports it).
  QXLocalization::LocalizationManager::CurrentLanguageCode();
  if (!scene.empty()) {
    if (engine::SceneManager::LoadScene(scene)) return 0;
    std::fprintf(stderr, "%s: unknown scene \"%s\"\n", command, scene.c_str());
    return 2;
  }
  // Without a level asked for, the program starts as the game does: at the intro (the first level
  // on the very first start, the main menu afterwards).
  if (level.empty() && engine::SceneManager::HasScene("Intro")) {
    engine::SceneManager::LoadScene("Intro");
    return 0;
  }
  GameDataManager* data = GameDataManager::Instance();
  int world = 0, index = 0;
  bool found = level.empty();
  // A map file (a path, or a name ending in .tmj) is played in place of the first level.
  const std::filesystem::path asPath(level);
  if (!level.empty() && (level.find('/') != std::string::npos || asPath.extension() == ".tmj")) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(asPath, ec)) {
      std::fprintf(stderr, "%s: no map file \"%s\"\n", command, level.c_str());
      return 2;
    }
    if (!data || data->NumberOfWorlds() == 0 || data->WorldStaticData(0)->NumberOfLevels() == 0) {
      std::fprintf(stderr, "%s: a map file needs the game data's first level to play as\n", command);
      return 2;
    }
    LevelSceneSource::SetLevelFile(data->LevelStaticData(0, 0)->SceneName(), level);
    found = true;
  }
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
