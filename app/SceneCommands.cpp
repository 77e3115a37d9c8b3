// `dichroma scenes check [NAME...] [--content DIR]`: builds scene and prefab documents the way a
// load would (every object, component, field and reference) without waking anything, and reports
// each document's first error. With no names it checks every content/scenes/*.scene.json and
// content/prefabs/**/*.prefab.json (widget prefabs live in content/prefabs/ui/).
//   exit 0  every document builds; one "ok" line per document on stdout
//   exit 3  a document is broken; its error (file, object, field) on stderr
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/base/GameObject.h"
#include "engine/base/Runtime.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"

namespace {

struct SceneCheckOptions {
    std::string contentDir;
    std::vector<std::string> names;
};

// Document names ("Level-1", "ui/Button") of every file with `suffix` in `folder` and its
// subfolders, sorted.
std::vector<std::string> DocumentsIn(const std::filesystem::path& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto& entry = *it;
        std::string file = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_regular_file() && file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Builds the scene inside a creation batch and removes it before the batch ends, so no component
// wakes (a check must not run game code).
bool CheckScene(const std::string& name, std::string& error) {
    std::string file = "scenes/" + name;
    std::optional<std::string> path = engine::Resources::FilePath(file, ".scene.json", error);
    if (!path) return false;
    std::string display = engine::Resources::DisplayPath(file, ".scene.json");
    error.clear();
    std::optional<engine::Json> document = engine::Resources::ReadJsonFile(*path, display, error);
    if (!document) {
        if (error.empty()) error = display + ": no such scene document";
        return false;
    }
    engine::Scene* scene = engine::SceneManager::CreateScene("check " + name);
    bool ok = false;
    {
        engine::CreationBatch batch;
        ok = engine::SceneDocument::BuildScene(*document, display, *scene, error);
        while (scene->rootCount() > 0) engine::Object::DestroyImmediate(scene->GetRootAt(0));
    }
    engine::SceneManager::UnloadScene(scene);
    return ok;
}

int Check(const SceneCheckOptions& options) {
    if (!options.contentDir.empty()) engine::Resources::SetRoot(options.contentDir);
    engine::HeadlessEngine engine;
    std::vector<std::string> scenes = options.names;
    std::vector<std::string> prefabs;
    if (scenes.empty()) {
        std::filesystem::path root(engine::Resources::Root());
        scenes = DocumentsIn(root / "scenes", ".scene.json");
        prefabs = DocumentsIn(root / "prefabs", ".prefab.json");
    }
    int broken = 0;
    for (const std::string& name : scenes) {
        std::string error;
        if (CheckScene(name, error)) {
            std::printf("ok %s\n", engine::Resources::DisplayPath("scenes/" + name, ".scene.json").c_str());
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++broken;
        }
    }
    for (const std::string& name : prefabs) {
        std::string error;
        if (engine::Resources::LoadPrefab(name, error) != nullptr) {
            std::printf("ok %s\n", engine::Resources::DisplayPath("prefabs/" + name, ".prefab.json").c_str());
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++broken;
        }
    }
    engine::Resources::UnloadAll();
    if (broken > 0) std::fprintf(stderr, "%d broken document%s\n", broken, broken == 1 ? "" : "s");
    return broken > 0 ? 3 : 0;
}

void Setup(CLI::App& app, CommandContext& ctx) {
    static SceneCheckOptions options;
    CLI::App* scenes = app.add_subcommand("scenes", "Check scene and prefab documents");
    scenes->require_subcommand(1);
    CLI::App* check = scenes->add_subcommand("check", "Build scene and prefab documents and report their errors");
    check->add_option("names", options.names, "Scene names (default: every scene and prefab document)");
    check->add_option("--content", options.contentDir, "Content folder (default: the built-in one)");
    check->callback([&ctx] {
        ctx.commandRan = true;
        ctx.exitCode = Check(options);
    });
}

CommandRegistrar registrar{"scenes", &Setup};

}  // namespace
