// libFuzzer target for scene and prefab documents from outside (engine/data/SceneDocument): the
// whole engine and game are linked, so every component type the registry knows can be named.
// An input whose JSON holds "objects" is built as a scene (objects, components, field values,
// reference resolution, then Awake and OnEnable of every object); any other input is built as a
// prefab template and, when that succeeds, instantiated into the scene, which copies it and runs
// Awake and OnEnable of the copy. Checks, for every input:
//   - building, waking and tearing down never crash, leak or trip a sanitizer;
//   - a document that is refused says why and leaves no object behind in the scene.
// Prefab instances in a document ("prefab": NAME) load from the shipped content folder
// (DICHROMA_CONTENT_DIR, set by the build); saves and settings go to a private folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A fuzzing run produces millions of log lines; the reader's behaviour is under test.
  engine::Log::SetConsoleEnabled(false);
  engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
  // Components that load or write progress and settings do so in a private folder of this run.
  char folder[] = "/dev/shm/dichroma-scene-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  if (!engine::Platform::SetPersistentDataPath(folder)) std::abort();
  engine::SceneDocument::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Json document = engine::Json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return 0;  // not JSON: the file reader's own error, fuzzed elsewhere

  engine::HeadlessEngine headless;  // a fresh runtime; its end destroys all the input made
  engine::Scene& scene = *engine::SceneManager::GetActiveScene();
  const int rootsBefore = scene.rootCount();
  std::string error;
  if (document.is_object() && document.contains("objects")) {
    if (!engine::SceneDocument::BuildScene(document, "fuzz.scene.json", scene, error)) {
      if (error.empty() || scene.rootCount() != rootsBefore) __builtin_trap();
    }
    return 0;
  }
  engine::GameObject* prefab = engine::SceneDocument::BuildPrefab(document, "fuzz.prefab.json", error);
  if (prefab == nullptr) {
    if (error.empty() || scene.rootCount() != rootsBefore) __builtin_trap();
    return 0;
  }
  if (!prefab->isTemplate()) __builtin_trap();
  engine::Object::Instantiate(*prefab);
  return 0;
}
