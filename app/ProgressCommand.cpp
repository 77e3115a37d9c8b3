// `dichroma progress [--json]`: the progress of the data folder (--data-dir, else the user's
// one) as the menus would show it, worked out by the game's own rules (GameDataManager): per
// world whether the world selection shows it open, would unlock it at its next visit (due) or
// shows it locked; per level its state (Locked, Unfinished = open to play, Finished), its
// objectives and best time; the player's tessils and whether extra stars are offered yet.
// It only reads: the save file is never written.
//   exit 0  printed (a missing save is an empty progress, as in the game)
//   exit 3  the static data does not load
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "engine/base/Runtime.h"
#include "game/core/GameDataManager.h"

namespace {

const char* StateName(LevelStateEnum state) {
    switch (state) {
        case LevelStateEnum::Locked: return "Locked";
        case LevelStateEnum::Unfinished: return "Unfinished";
        case LevelStateEnum::Finished: return "Finished";
    }
    return "Locked";
}

const char* WorldState(GameDataManager& data, int worldNum) {
    if (data.IsWorldShownOpen(worldNum)) return "open";
    // The world selection marks a world whose first level is finished as shown when it opens.
    const auto world = data.WorldDynamicDataForCurrenctPlayer(worldNum);
    if (worldNum > 0 && world->LevelData(0)->IsFinished()) return "open";
    if (data.IsWorldUnlockDue(worldNum)) return "due";
    return "locked";
}

int Progress(bool json) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->GameStaticData()) {
        std::fprintf(stderr, "progress: the static game data does not load (see `dichroma data check`)\n");
        return 3;
    }
    const auto player = GameDataManager::CurrentPlayerData();
    nlohmann::ordered_json out;
    out["tessils"] = player->NumberOfCompletedObjectives();
    out["allTessils"] = data->AllTessilsCount();
    out["finishedLevels"] = player->NumberOfFinishedLevels();
    out["extraStarOffered"] = data->CanCompleteExtraStarObjective();
    nlohmann::ordered_json worlds = nlohmann::ordered_json::array();
    for (int w = 0; w < data->NumberOfWorlds(); ++w) {
        const WorldStaticData* world = data->WorldStaticData(w);
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (int l = 0; l < world->NumberOfLevels(); ++l) {
            const LevelStaticData* level = data->LevelStaticData(w, l);
            const auto record = data->LevelDynamicDataForCurrentPlayer(w, l);
            nlohmann::ordered_json objectives = nlohmann::ordered_json::array();
            for (int o = 0; o < LevelDynamicData::kNumberOfObjectives; ++o)
                objectives.push_back(record->Objective(static_cast<LevelDynamicData::ObjectiveEnum>(o)));
            levels.push_back({{"scene", level->SceneName()},
                              {"tutorial", level->IsTutorial()},
                              {"tessilsToUnlock", level->TessilsToUnlock()},
                              {"state", StateName(data->LevelStateForCurrentPlayer(w, l))},
                              {"objectives", objectives},
                              {"time", record->Time()}});
        }
        worlds.push_back({{"name", world->Name()}, {"state", WorldState(*data, w)}, {"levels", levels}});
    }
    out["worlds"] = worlds;
    if (json) {
        std::cout << out.dump() << "\n";
        return 0;
    }
    std::printf("tessils %d of %d, %d levels finished, extra stars %s\n", out["tessils"].get<int>(),
                out["allTessils"].get<int>(), out["finishedLevels"].get<int>(),
                out["extraStarOffered"].get<bool>() ? "offered" : "not offered yet");
    for (const auto& world : out["worlds"]) {
        std::printf("world \"%s\": %s\n", world["name"].get<std::string>().c_str(),
                    world["state"].get<std::string>().c_str());
        for (const auto& level : world["levels"]) {
            const auto& o = level["objectives"];
            std::printf("  %-11s %-10s coins %s crystals %s no-switch %s star %s  time %.2f\n",
                        level["scene"].get<std::string>().c_str(), level["state"].get<std::string>().c_str(),
                        o[0].get<bool>() ? "yes" : "no ", o[1].get<bool>() ? "yes" : "no ",
                        o[2].get<bool>() ? "yes" : "no ", o[3].get<bool>() ? "yes" : "no ",
                        level["time"].get<double>());
        }
    }
    return 0;
}

void Setup(CLI::App& app, CommandContext& ctx) {
    static bool json = false;
    CLI::App* progress = app.add_subcommand(
        "progress", "Show the data folder's progress by the game's rules: world and level states, objectives, tessils");
    progress->add_flag("--json", json, "One JSON object instead of the readable lines");
    progress->callback([&ctx] {
        ctx.commandRan = true;
        ctx.exitCode = Progress(json);
        // The manager holds the data folder's lock: let it go now, while the lock registry
        // still exists, rather than in the program's static teardown. Nothing is saved.
        engine::Runtime::Reset();
    });
}

CommandRegistrar registrar{"progress", &Setup};

}  // namespace
