// `dichroma simulate LEVEL [--inputs FILE] [--json] [--max-seconds S] [--data-dir DIR]
//                         [--world W --level L] [--audio-out FILE.wav]`
// `dichroma simulate LEVEL --bot [--collect] [--no-switch] [--inputs START] [--out FILE] [--budget SECONDS]`
// Replays an input script on a level headless and prints the run's result. LEVEL is a level
// scene name of the static data, or the path of a .tmj map played as world W, level L (0, 0 unless
// given). Progress lives in a fresh temporary folder (removed afterwards) unless --data-dir is
// given here or before the subcommand (the progress the run leaves is saved there when it ends,
// as the game saves when it quits; the log goes there too). The run holds the data folder's lock
// from start to end, waiting up to kLockWaitSeconds for another game or tool to let go, so two
// runs on one folder take turns and neither loses the other's progress. Temporary folders that
// killed runs left behind are removed by the next run. Exit codes: 0 after any run (finished,
// dead or timed out) whose progress was saved, 2 for bad usage, an unknown level, a bad input
// script or a data folder in use, 3 for a level map that cannot be read, 4 when a save of the
// run's progress failed (the log says why).
// With --bot it searches for an input script that finishes the level instead (LevelBot), reports
// its progress on stderr, and prints the script (or writes it to --out); exit 0 when one finishes,
// 1 when the budget ran out (the best partial script is given instead). --inputs with --bot is a
// start to keep: the search adds moves after its last press.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/RunAudio.h"
#include "engine/data/Resources.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameStaticDataReader.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/util/LevelBot.h"
#include "game/util/LevelSimulation.h"

namespace {

constexpr double kLockWaitSeconds = 60;
constexpr int kExitSaveFailed = 4;
constexpr const char* kTemporaryPrefix = "dichroma-simulate-";

struct SimulateOptions {
    std::string level;
    std::string inputs;
    bool json = false;
    double maxSeconds = 600;
    int world = 0;
    int levelNum = 0;
    bool bot = false;
    bool collect = false;
    bool noSwitch = false;
    std::string out;
    double budget = 120;
};

// Temporary folders of runs that were killed: ours (same user), with nobody holding their lock.
// A folder without a lock file may be one that another run has just made (or one of a run of an
// older version, which took no lock), so only one untouched for an hour counts.
void RemoveAbandonedTemporaryFolders(const std::filesystem::path& temp) {
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kTemporaryPrefix, 0) != 0) continue;
        struct stat info;
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
        const std::string folder = entry.path().string();
        const bool hasLock = std::filesystem::exists(entry.path() / engine::FolderLock::kFileName, ec);
        const auto age = now - std::filesystem::last_write_time(entry.path(), ec);
        if (hasLock ? engine::FolderLock::IsHeld(folder) : (ec || age < std::chrono::hours(1))) continue;
        std::filesystem::remove_all(entry.path(), ec);
    }
}

// A temporary data folder that goes away with the run; locked from the moment it exists, so
// another run's clean-up never takes it for an abandoned one.
class TemporaryDataFolder {
public:
    bool Create(std::string& error) {
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) {
            error = "no temporary folder: " + ec.message();
            return false;
        }
        RemoveAbandonedTemporaryFolders(temp);
        std::string pattern = (temp / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot create a temporary data folder";
            return false;
        }
        _path = pattern;
        _lock = engine::FolderLock::Acquire(_path, 0, error);
        return _lock != nullptr;
    }
    ~TemporaryDataFolder() {
        _lock.reset();
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::shared_ptr<engine::FolderLock> _lock;
};

double Rounded(double v, double scale) { return std::round(v * scale) / scale; }

nlohmann::ordered_json ResultJson(const LevelSimulation::Result& r) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const LevelSimulation::Event& e : r.events) {
        nlohmann::ordered_json j = {{"event", e.event}, {"frame", e.frame}, {"step", e.step}, {"time", Rounded(e.time, 1e4)},
                            {"x", Rounded(e.x, 1e4)}, {"y", Rounded(e.y, 1e4)}};
        if (!e.kind.empty()) j["kind"] = e.kind;
        events.push_back(std::move(j));
    }
    return {{"level", r.level},
            {"finished", r.finished},
            {"dead", r.dead},
            {"timeout", r.timeout},
            {"time", Rounded(r.time, 1e4)},
            {"scoreMs", r.scoreMs},
            {"frames", r.frames},
            {"physicsSteps", r.physicsSteps},
            {"deaths", r.deaths},
            {"respawns", r.respawns},
            {"progress", Rounded(r.progress, 1e4)},
            {"coins", {r.coinsPicked, r.coinsTotal}},
            {"crystals", {r.crystalsPicked, r.crystalsTotal}},
            {"extraStar", r.extraStar},
            {"colorSwitchUsed", r.colorSwitchUsed},
            {"events", std::move(events)}};
}

bool IsMapPath(const std::string& level) {
    return level.find('/') != std::string::npos || std::filesystem::path(level).extension() == ".tmj";
}

// The bot's answer as an input script file: a header saying what it is, then the script.
std::string BotScriptText(const LevelBot::Result& bot) {
    char header[256];
    const LevelSimulation::Result& r = bot.run;
    if (bot.found)
        std::snprintf(header, sizeof header,
                      "# %s: found by dichroma simulate --bot (%d runs, %.1f s); finishes at %.3f s with coins %d/%d, crystals %d/%d\n",
                      r.level.c_str(), bot.progress.runs, bot.progress.elapsedSeconds, static_cast<double>(r.time),
                      r.coinsPicked, r.coinsTotal, r.crystalsPicked, r.crystalsTotal);
    else
        std::snprintf(header, sizeof header,
                      "# %s: best partial script of dichroma simulate --bot (%d runs, %.1f s); gets to progress %.2f\n",
                      r.level.c_str(), bot.progress.runs, bot.progress.elapsedSeconds, static_cast<double>(r.progress));
    return header + bot.script.Text();
}

int RunBot(const SimulateOptions& options, const LevelSimulation::Options& run) {
    LevelBot::Options search;
    search.sceneName = run.sceneName;
    search.worldNum = run.worldNum;
    search.levelNum = run.levelNum;
    search.maxSeconds = run.maxSeconds;
    search.start = run.script;
    search.budgetSeconds = options.budget;
    search.collectPickups = options.collect;
    search.noSwitch = options.noSwitch;
    search.onProgress = [](const LevelBot::Progress& p) {
        std::fprintf(stderr, "bot: %d runs, best progress %.2f, %.1f s\n", p.runs, static_cast<double>(p.bestProgress),
                     p.elapsedSeconds);
    };
    LevelBot::Result bot;
    std::string error;
    if (!LevelBot::Search(search, bot, error)) {
        std::fprintf(stderr, "dichroma simulate: %s\n", error.c_str());
        return 3;
    }
    const std::string text = BotScriptText(bot);
    if (options.out.empty()) {
        std::fputs(text.c_str(), stdout);
    } else {
        bool written = false;
        if (std::FILE* file = std::fopen(options.out.c_str(), "wb")) {
            written = std::fputs(text.c_str(), file) >= 0;
            written = std::fclose(file) == 0 && written;
        }
        if (!written) {
            std::fprintf(stderr, "dichroma simulate: %s: cannot write the script\n", options.out.c_str());
            return 2;
        }
    }
    std::fprintf(stderr, "bot: %s\n", bot.found ? "found a script that finishes" : "budget ran out; the best partial script is given");
    std::fflush(stdout);
    return bot.found ? 0 : 1;
}

int RunSimulate(const SimulateOptions& options, bool dataDirGiven, bool levelNumbersGiven) {
    if (levelNumbersGiven && !IsMapPath(options.level)) {
        std::fprintf(stderr,
                     "dichroma simulate: --world and --level place a .tmj map; the level scene '%s' already has its "
                     "place in the static data\n",
                     options.level.c_str());
        return 2;
    }
    TemporaryDataFolder temporary;
    std::string error;
    // A --data-dir (before or after the subcommand) is already in place, with the log in it.
    if (!dataDirGiven) {
        if (!temporary.Create(error) || !engine::Platform::SetPersistentDataPath(temporary.path(), &error)) {
            std::fprintf(stderr, "dichroma simulate: %s\n", error.c_str());
            return 3;
        }
        // Removed when the run ends: its saves need not be flushed to disk.
        engine::Platform::SetPersistentDataDisposable(true);
    }
    // Held to the end of the run: the game data manager made for the run shares it.
    const std::string folder = engine::Platform::PersistentDataPath();
    const auto lock = engine::FolderLock::Acquire(folder, kLockWaitSeconds, error, [&] {
        std::fprintf(stderr, "dichroma simulate: waiting for the data folder '%s': another dichroma is using it\n",
                     folder.c_str());
    });
    if (!lock) {
        std::fprintf(stderr, "dichroma simulate: %s\n", error.c_str());
        return 2;
    }

    LevelSimulation::Options run;
    run.maxSeconds = static_cast<float>(options.maxSeconds);
    if (!options.inputs.empty() && !InputScript::LoadFile(options.inputs, run.script, error)) {
        std::fprintf(stderr, "dichroma simulate: %s\n", error.c_str());
        return 2;
    }
    run.sceneName = options.level;
    if (IsMapPath(options.level)) {
        if (!std::filesystem::is_regular_file(options.level)) {
            std::fprintf(stderr, "dichroma simulate: %s: no such level file\n", options.level.c_str());
            return 2;
        }
        try {
            GameStaticData data = GameStaticDataReader::ReadResource(engine::Resources::Root(), "GameStaticData");
            if (options.world < 0 || options.world >= static_cast<int>(data.Worlds().size()) || options.levelNum < 0 ||
                options.levelNum >= data.Worlds()[options.world].NumberOfLevels()) {
                std::fprintf(stderr, "dichroma simulate: no level %d in world %d of the static data\n", options.levelNum,
                             options.world);
                return 2;
            }
            run.sceneName = data.Worlds()[options.world].Levels()[options.levelNum].SceneName();
        } catch (const StaticDataError& e) {
            std::fprintf(stderr, "dichroma simulate: %s\n", e.what());
            return 3;
        }
        LevelSceneSource::SetLevelFile(run.sceneName, options.level);
        run.worldNum = options.world;
        run.levelNum = options.levelNum;
    } else {
        LevelSceneSource::Install();
        if (!LevelSceneSource::IsLevelScene(options.level)) {
            std::fprintf(stderr, "dichroma simulate: unknown level '%s' (not a level scene of the static data)\n",
                         options.level.c_str());
            return 2;
        }
    }

    if (options.bot) {
        if (!RunAudio::OutputFile().empty()) {
            std::fprintf(stderr, "dichroma simulate: --audio-out records one run; the bot plays many (drop one of them)\n");
            return 2;
        }
        return RunBot(options, run);
    }

    LevelSimulation::Result result;
    const GameDataManager::SaveCounts savesBefore = GameDataManager::SavesSinceStart();
    if (!RunAudio::Start(RunAudio::Mode::Headless, error)) {
        std::fprintf(stderr, "dichroma simulate: %s\n", error.c_str());
        return 2;
    }
    const bool ran = LevelSimulation::Run(run, result, error);
    RunAudio::Stop();
    if (!ran) {
        std::fprintf(stderr, "dichroma simulate: %s\n", error.c_str());
        return 3;
    }
    const GameDataManager::SaveCounts saves = GameDataManager::SavesSinceStart();
    const int failedSaves = saves.failed - savesBefore.failed;
    if (options.json) {
        std::printf("%s\n", ResultJson(result).dump().c_str());
    } else {
        const char* outcome = result.finished ? "finished" : result.dead ? "dead" : "timeout";
        std::printf("%s: %s at %.3f s (%d frames, %d deaths, %d respawns, coins %d/%d, crystals %d/%d)\n",
                    result.level.c_str(), outcome, static_cast<double>(result.time), result.frames, result.deaths,
                    result.respawns, result.coinsPicked, result.coinsTotal, result.crystalsPicked, result.crystalsTotal);
    }
    std::fflush(stdout);
    if (failedSaves > 0) {
        std::fprintf(stderr, "dichroma simulate: %d of %d saves of the run's progress failed (see %s/dichroma.log)\n",
                     failedSaves, failedSaves + saves.written - savesBefore.written, folder.c_str());
        return kExitSaveFailed;
    }
    return 0;
}

SimulateOptions gOptions;

void Setup(CLI::App& app, CommandContext& ctx) {
    CLI::App* simulate = app.add_subcommand("simulate", "Replay an input script on a level headless and print the result");
    simulate->add_option("LEVEL", gOptions.level, "Level scene name, or the path of a .tmj map")->required();
    simulate->add_option("--inputs", gOptions.inputs, "Input script: one 'FRAME ACTION' per line")->type_name("FILE");
    simulate->add_flag("--json", gOptions.json, "Print the result as one JSON line");
    simulate->add_option("--max-seconds", gOptions.maxSeconds, "Level-clock seconds before the run times out")
        ->type_name("S")
        ->check(CLI::Range(0.0, 1.0e6))
        ->default_val(600);
    simulate->add_option("--world", gOptions.world, "World number a .tmj map is played as")->type_name("W");
    simulate->add_option("--level", gOptions.levelNum, "Level number a .tmj map is played as")->type_name("L");
    simulate->add_option_function<std::string>(
                "--audio-out", [](const std::string& path) { RunAudio::SetOutputFile(path); },
                "Write the run's sound to FILE.wav (48 kHz, 16-bit stereo, 800 samples per frame)")
        ->type_name("FILE.wav");
    simulate->add_flag("--bot", gOptions.bot, "Search for an input script that finishes the level and print it");
    simulate->add_flag("--collect", gOptions.collect, "With --bot: go for the coins, crystals and extra star too");
    simulate->add_flag("--no-switch", gOptions.noSwitch,
                       "With --bot: never switch colour (with --data-dir holding a run that opened the level's locks)");
    simulate->add_option("--out", gOptions.out, "With --bot: write the script to FILE instead")->type_name("FILE");
    simulate->add_option("--budget", gOptions.budget, "With --bot: wall-clock seconds the search may take")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 1.0e6))
        ->default_val(120);
    simulate->callback([&ctx, simulate] {
        ctx.commandRan = true;
        ctx.exitCode = RunSimulate(gOptions, ctx.dataDirGiven,
                                   simulate->count("--world") > 0 || simulate->count("--level") > 0);
    });
}

CommandRegistrar registrar{"simulate", &Setup};

}  // namespace
