#pragma once
// LevelSceneSource: lets the scene manager load level scenes straight from Tiled maps, so
// SceneManager::LoadScene("Level-0-2") builds the level from <content>/levels/Level-0-2.tmj.
//
//   LevelSceneSource::Install()        registers the source once (done at program start; later
//                                      calls do nothing)
//   LevelSceneSource::IsLevelScene(n)  n is a level scene name of the static data, or has a file set
//   LevelSceneSource::LevelFilePath(n) the map a level scene is built from
//   LevelSceneSource::SetLevelFile(n, path)  plays `path` under the scene name n (simulate, tests);
//                                      ClearLevelFiles() forgets every such mapping
//   LevelSceneSource::LastError()      the error of the last level that failed to build ("" if none)
//
// The level's scene holds the objects LevelBuilder makes. A map that breaks the level vocabulary
// logs its one-line error and loads nothing (the scene manager then reports the name unknown).
// The static data ("GameStaticData" under the resource root) is read once per resource root.
#include <string>
#include <string_view>

class LevelSceneSource {
public:
    static constexpr const char* kLevelsFolder = "levels";
    static constexpr const char* kLevelFileExtension = ".tmj";

    static void Install();
    static bool IsLevelScene(std::string_view sceneName);
    static std::string LevelFilePath(std::string_view sceneName);
    static void SetLevelFile(std::string sceneName, std::string path);
    static void ClearLevelFiles();
    static const std::string& LastError();
};
