// Save file speed: write and read a full progress tree (4 worlds of 25 levels with both
// records, 60 pending scores) in memory. Reports the median microseconds per save and per
// load; when mono can run, times the .NET runtime's BinaryFormatter on the same tree in the
// same run and prints how many times faster we are (the aim is at least 20x). The "allocs"
// column is heap allocations per save or load (a load builds a few hundred shared records).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "game/core/SaveStreamCodec.h"
#include "support/CountingAllocator.h"

namespace {

// The same tree as the C# program's "large" tree.
GameDynamicData::Ptr LargeTree() {
  auto game = std::make_shared<GameDynamicData>();
  game->SetLanguageCode(static_cast<QXLocalization::LanguageCode>(44));
  PlayerDynamicData::Ptr player = game->CurrentPlayerData();
  for (int w = 0; w < 4; ++w) {
    WorldDynamicData::Ptr world = player->WorldData(w);
    for (int l = 0; l < 25; ++l) {
      const int k = w * 25 + l;
      world->SetLevelData(l, std::make_shared<const LevelDynamicData>(
                                 k % 3 != 0, (k % 3 != 0) ? 1.0f : k / 100.0f, k % 2 == 0, k % 5 != 0, k % 7 == 0,
                                 k % 4 == 0, 20.0f + k * 0.37f));
      world->SetPresentedLevelData(l, std::make_shared<const LevelDynamicData>(
                                          k % 6 != 0, k / 99.0f, k % 2 == 0, false, false, false, 21.0f + k * 0.41f));
    }
    world->MarkUnlockWasShown();
  }
  QXiOSKit::GameCenterDynamicData& scores = game->GameCenterDynamicData();
  for (int i = 0; i < 60; ++i) scores.AddNonSubmittedScore(std::to_string(1000 + i), 20000 + 370 * i);
  for (int i = 0; i < 5; ++i) scores.AddSubmittedScoreAndRemoveFromNonSubmittedScores(std::to_string(2000 + i), 30000 + i);
  return game;
}

void BM_Save(benchmark::State& state) {
  GameDynamicData::Ptr game = LargeTree();
  const long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(SaveStreamCodec::Encode(*game));
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_Load(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveStreamCodec::Encode(*LargeTree());
  std::string error;
  const long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(SaveStreamCodec::Decode(bytes.data(), bytes.size(), error));
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the median of each benchmark while printing as usual.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // microseconds
};

// Median microseconds per save and load of the runtime's formatter; false without mono.
bool FormatterTimes(double& saveMicroseconds, double& loadMicroseconds) {
  const std::filesystem::path source =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "tools/save-interop/SaveInterop.cs";
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "dichroma-bench-save";
  std::filesystem::create_directories(work);
  const std::string exe = (work / "Assembly-CSharp.exe").string();
  if (std::system("mono --version > /dev/null 2>&1") != 0) return false;
  if (std::system(("mcs -nowarn:169,414,649 -out:'" + exe + "' '" + source.string() + "' > /dev/null 2>&1").c_str()) != 0)
    return false;
  FILE* pipe = ::popen(("mono '" + exe + "' bench 2000").c_str(), "r");
  if (pipe == nullptr) return false;
  char line[256];
  bool haveSave = false, haveLoad = false;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    haveSave = haveSave || std::sscanf(line, "save_us %lf", &saveMicroseconds) == 1;
    haveLoad = haveLoad || std::sscanf(line, "load_us %lf", &loadMicroseconds) == 1;
  }
  ::pclose(pipe);
  return haveSave && haveLoad;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double save = reporter.medians["BM_Save"];
  const double load = reporter.medians["BM_Load"];
  std::printf("\nsave file (%zu bytes): %.2f us per save, %.2f us per load (median)\n",
              SaveStreamCodec::Encode(*LargeTree()).size(), save, load);
  double formatterSave = 0, formatterLoad = 0;
  if (save > 0 && load > 0 && FormatterTimes(formatterSave, formatterLoad)) {
    std::printf(".NET formatter (mono): %.2f us per save, %.2f us per load (median of 2000)\n", formatterSave,
                formatterLoad);
    std::printf("ratio: %.1fx faster to save, %.1fx faster to load (aim: 20x)\n", formatterSave / save,
                formatterLoad / load);
  } else {
    std::printf(".NET formatter: mono not available, no comparison\n");
  }
  return 0;
}
