// The level selection screen of the largest world (12 cards: finished, open and locked faces),
// from the shipped scene: a frame idle on a card, and a frame while paging (an arrow tapped every
// 30 frames, walking to the last card and back, the carousel gliding). Each frame is the engine
// frame (event system, cards' centredness and bounds, animators, layout checks) plus building the
// interface draw list. Reports CPU per frame, heap allocations per frame (must be 0 once shown)
// and how many cards are attached for drawing (cards far outside the view are detached).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldStaticData.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/PagedScroll.h"
#include "support/SteadyFrames.h"

namespace {

// A data folder of its own, removed at the end.
struct DataFolder {
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dichroma-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
        engine::Platform::SetPersistentDataPath(_path);
    }
    ~DataFolder() {
        engine::Platform::ResetPersistentDataPath();
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    std::string _path;
};

void Run(benchmark::State& state, bool paging) {
    DataFolder folder;
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    engine::HeadlessEngine engine;
    engine::ScriptedInput input;
    engine::Renderer::SetFramebufferSize(1280, 720);
    if (engine::Font::Find("DejaVuSans") == nullptr) {
        state.SkipWithError("fonts-dejavu-core is not installed");
        return;
    }
    GameDataManager* data = GameDataManager::Instance();
    int world = 0;
    for (int w = 0; w < data->NumberOfWorlds(); ++w)
        if (data->WorldStaticData(w)->NumberOfLevels() > data->WorldStaticData(world)->NumberOfLevels()) world = w;
    const int levels = data->WorldStaticData(world)->NumberOfLevels();
    // The first third finished with objectives, one open with some progress, the rest locked.
    for (int i = 0; i < levels / 3; ++i) {
        auto record = std::make_shared<LevelDynamicData>(true, 1.0f, true, i % 2 == 0, false, false, 30.0f + i);
        data->SetLevelDynamicDataForCurrentPlayer(world, i, record);
        data->SetPresentedLevelDynamicDataForCurrentPlayer(world, i, record);
    }
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, world, 0, false);
    engine::SceneManager::LoadScene("LevelSelection");
    auto* screen = engine::Object::FindObjectOfType<LevelSelectionManager>();
    if (!screen) {
        state.SkipWithError("the LevelSelection scene has no LevelSelectionManager");
        return;
    }
    engine::UiDrawList list;
    long frame = 0;
    int direction = 1;
    const auto frameStep = [&] {
        ++frame;
        if (paging && frame % 30 == 0) {
            const int page = screen->Pagination()->CurrentPage();
            if (page >= levels - 1) direction = -1;
            if (page <= 0) direction = 1;
            input.Tap(direction > 0 ? engine::KeyCode::RightArrow : engine::KeyCode::LeftArrow);
        }
        engine.Step();
        list.Build(1280, 720);
    };
    // Shown: the update animation over, every card visited once (glyphs in the atlas, faces bound).
    const bool wasPaging = paging;
    paging = true;
    for (int i = 0; i < 60 * 30; ++i) frameStep();
    paging = wasPaging;
    double allocationsPerFrame = 0;
    if (!MeasureSteadyFrames(state, frameStep, allocationsPerFrame)) return;
    int attached = 0;
    for (int i = 0; i < levels; ++i)
        if (LevelPanel* card = screen->Panel(i); card && !card->OutOfBounds()) ++attached;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["cards"] = levels;
    state.counters["cards_attached"] = attached;
    state.counters["batches"] = static_cast<double>(list.batches().size());
    if (allocationsPerFrame != 0) state.SkipWithError("steady-state selection frames allocated on the heap");
}

void BM_LevelSelectionIdle(benchmark::State& state) { Run(state, false); }
void BM_LevelSelectionPaging(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_LevelSelectionIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelSelectionPaging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
