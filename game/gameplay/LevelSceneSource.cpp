/*
 * Lets the scene manager build level scenes by name, through a build function and a name test
 * registered during static initialisation. A name qualifies if it has a mapped file or appears in
 * the static data. Building resolves the name to a path, loads and checks the map there, and only
 * then hands the description to the level builder. Mappings, cached names and the last error live
 * in one shared state object.
 */
#include "game/gameplay/LevelSceneSource.h"

#include <map>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "game/core/GameStaticDataReader.h"
#include "game/gameplay/LevelBuilder.h"
#include "game/gameplay/LevelDescription.h"

namespace {

// The std::less<> comparators let the map and set be searched with a string_view directly, without
// making a temporary string.
struct SourceState {
    bool installed = false;
    std::map<std::string, std::string, std::less<>> levelFiles;
    std::string staticDataRoot;
    bool staticDataRead = false;
    std::set<std::string, std::less<>> staticSceneNames;
    std::string lastError;
};

// A function-local static is constructed on first use, so it is ready even when Install() runs
// during static initialisation.
SourceState& State() {
    static SourceState state;
    return state;
}

const std::set<std::string, std::less<>>& StaticSceneNames() {
    SourceState& s = State();
    const std::string& root = engine::Resources::Root();
    // The names are cached per resource root; a changed root clears and refills them. Flag and
    // root are stored before the read, so a read that throws StaticDataError is logged once and
    // not retried until the root changes.
    if (!s.staticDataRead || s.staticDataRoot != root) {
        s.staticDataRead = true;
        s.staticDataRoot = root;
        s.staticSceneNames.clear();
        try {
            GameStaticData data = GameStaticDataReader::ReadResource(root, "GameStaticData");
            for (const WorldStaticData& world : data.Worlds())
                for (const LevelStaticData& level : world.Levels()) s.staticSceneNames.insert(level.SceneName());
        } catch (const StaticDataError& e) {
            engine::Log::Error(e.what());
        }
    }
    return s.staticSceneNames;
}

bool BuildLevelScene(std::string_view name, engine::Scene& scene) {
    if (!LevelSceneSource::IsLevelScene(name)) return false;
    LevelDescription level;
    std::string error;
    // Loading comes before any use of the scene, so a rejected map leaves the scene untouched and
    // its error stays in LastError() until a later level loads.
    if (!LevelDescription::Load(LevelSceneSource::LevelFilePath(name), level, error)) {
        State().lastError = error;
        engine::Log::Error(error);
        return false;
    }
    State().lastError.clear();
    LevelBuilder::Build(level, scene);
    return true;
}

}  // namespace

// Level scenes load by name in every program that links the game (the play loop, tools, tests).
[[maybe_unused]] static const bool kInstalledAtStartUp = (LevelSceneSource::Install(), true);

void LevelSceneSource::Install() {
    if (State().installed) return;
    State().installed = true;
    engine::SceneManager::RegisterSceneSource(&BuildLevelScene, &LevelSceneSource::IsLevelScene);
}

bool LevelSceneSource::IsLevelScene(std::string_view sceneName) {
    // Mapped names are checked first, so they are accepted without reading the static data.
    if (State().levelFiles.count(sceneName) > 0) return true;
    return StaticSceneNames().count(sceneName) > 0;
}

std::string LevelSceneSource::LevelFilePath(std::string_view sceneName) {
    auto it = State().levelFiles.find(sceneName);
    if (it != State().levelFiles.end()) return it->second;
    // Scene names come from the static data, which the reader has checked ("Level-..." or
    // "LevelT..."); they are still kept to one path segment here.
    std::string name(sceneName);
    // Such a name yields an empty path. Otherwise "Level-0-2" becomes the root followed by
    // "/levels/Level-0-2.tmj".
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "..") return {};
    return engine::Resources::Root() + "/" + kLevelsFolder + "/" + name + kLevelFileExtension;
}

void LevelSceneSource::SetLevelFile(std::string sceneName, std::string path) {
    // Setting a name again replaces its earlier path.
    State().levelFiles[std::move(sceneName)] = std::move(path);
}

// Only the mappings go; the cached static names and the last error stay.
void LevelSceneSource::ClearLevelFiles() { State().levelFiles.clear(); }

// The reference points into the shared state, so its text changes with later builds; copy it to
// keep it.
const std::string& LevelSceneSource::LastError() { return State().lastError; }
