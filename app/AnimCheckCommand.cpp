// `dichroma anim check [--content DIR]`: loads every clip and state machine under content/anim,
// then builds every scene and prefab document (without waking anything) and binds each animator
// that names a state machine, the way a scene load would, and reports what does not fit: a broken
// document, an unknown type or field, a path, component or event method the animated object does
// not have.
//   exit 0  everything loads and binds; one "ok" line per document on stdout
//   exit 3  something is broken; each error (file, state, clip, path, field) on stderr
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"

namespace {

struct AnimCheckOptions {
    std::string contentDir;
};

// Names ("demo/Card") of every file ending in `suffix` under `folder`, sorted.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder, const std::string& suffix, bool recursive) {
    std::vector<std::string> names;
    std::error_code error;
    const auto take = [&](const std::filesystem::directory_entry& entry) {
        const std::string file = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_regular_file() && file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(file.substr(0, file.size() - suffix.size()));
    };
    if (recursive) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) take(entry);
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) take(entry);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Report {
    int broken = 0;
    void Document(const std::string& display, const std::vector<std::string>& errors) {
        if (errors.empty()) {
            std::printf("ok %s\n", display.c_str());
            return;
        }
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        ++broken;
    }
};

// Loads one asset; the errors are its load error and whatever the load logged.
template <class Load>
std::vector<std::string> LoadErrors(Load load) {
    engine::LogCapture capture;
    std::string error;
    const bool ok = load(error);
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : capture.entries())
        if (entry.level == engine::LogLevel::Error) errors.push_back(entry.message);
    if (!ok) errors.push_back(error);
    return errors;
}

// Binding errors of every animator under `roots`, each after the document it comes from.
void CheckAnimators(const std::string& display, const std::vector<engine::GameObject*>& roots, std::vector<std::string>& errors) {
    std::vector<engine::Animator*> animators;
    for (engine::GameObject* root : roots) {
        root->GetComponentsInChildren(animators, true);
        for (engine::Animator* animator : animators) {
            for (const std::string& e : animator->CheckBindings()) errors.push_back(display + ": " + e);
        }
    }
}

int Check(const AnimCheckOptions& options) {
    if (!options.contentDir.empty()) engine::Resources::SetRoot(options.contentDir);
    engine::HeadlessEngine engine;
    engine::Log::SetConsoleEnabled(false);  // every error is printed once, by the report
    Report report;
    const std::filesystem::path root(engine::Resources::Root());
    // Clips first: a state machine that names a clip finds it loaded and does not report it again.
    for (const std::string& name : FilesUnder(root / "anim", ".clip.json", true)) {
        report.Document(engine::Resources::DisplayPath("anim/" + name, ".clip.json"),
                        LoadErrors([&](std::string& e) { return engine::AnimationClip::Load(name, e) != nullptr; }));
    }
    for (const std::string& name : FilesUnder(root / "anim", ".controller.json", true)) {
        report.Document(engine::Resources::DisplayPath("anim/" + name, ".controller.json"),
                        LoadErrors([&](std::string& e) { return engine::AnimatorController::Load(name, e) != nullptr; }));
    }
    for (const std::string& name : FilesUnder(root / "scenes", ".scene.json", false)) {
        const std::string file = "scenes/" + name;
        const std::string display = engine::Resources::DisplayPath(file, ".scene.json");
        std::vector<std::string> errors;
        std::string error;
        std::optional<std::string> path = engine::Resources::FilePath(file, ".scene.json", error);
        std::optional<engine::Json> document;
        if (path) document = engine::Resources::ReadJsonFile(*path, display, error);
        if (!document) {
            errors.push_back(error.empty() ? display + ": could not be read" : error);
        } else {
            // Built inside a creation batch and removed before it ends, so nothing wakes.
            engine::Scene* scene = engine::SceneManager::CreateScene("anim check " + name);
            {
                engine::CreationBatch batch;
                if (engine::SceneDocument::BuildScene(*document, display, *scene, error)) {
                    std::vector<engine::GameObject*> roots;
                    for (int i = 0; i < scene->rootCount(); ++i) roots.push_back(scene->GetRootAt(i));
                    CheckAnimators(display, roots, errors);
                } else {
                    errors.push_back(error);
                }
                while (scene->rootCount() > 0) engine::Object::DestroyImmediate(scene->GetRootAt(0));
            }
            engine::SceneManager::UnloadScene(scene);
        }
        report.Document(display, errors);
    }
    for (const std::string& name : FilesUnder(root / "prefabs", ".prefab.json", false)) {
        std::vector<std::string> errors;
        std::string error;
        engine::GameObject* prefab = engine::Resources::LoadPrefab(name, error);
        if (prefab == nullptr) errors.push_back(error);
        const std::string display = engine::Resources::DisplayPath("prefabs/" + name, ".prefab.json");
        if (prefab != nullptr) CheckAnimators(display, {prefab}, errors);
        report.Document(display, errors);
    }
    engine::Resources::UnloadAll();
    engine::AnimatorController::UnloadAll();
    engine::Log::SetConsoleEnabled(true);
    if (report.broken > 0) std::fprintf(stderr, "%d broken document%s\n", report.broken, report.broken == 1 ? "" : "s");
    return report.broken > 0 ? 3 : 0;
}

void Setup(CLI::App& app, CommandContext& ctx) {
    static AnimCheckOptions options;
    CLI::App* anim = app.add_subcommand("anim", "Check animation clips, state machines and the animators of scenes");
    anim->require_subcommand(1);
    CLI::App* check = anim->add_subcommand("check", "Load every clip and state machine and bind every animator of the scenes and prefabs");
    check->add_option("--content", options.contentDir, "Content folder (default: the built-in one)");
    check->callback([&ctx] {
        ctx.commandRan = true;
        ctx.exitCode = Check(options);
    });
}

CommandRegistrar registrar{"anim", &Setup};

}  // namespace
