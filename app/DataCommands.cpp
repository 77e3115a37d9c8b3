// `dichroma data check`: reads the static game data ("GameStaticData" and the world files
// it names) from the content folder (--content-dir, else the built-in one) with every
// check the game applies, and prints a summary per world.
//   exit 0  the data loads; one line per world with its levels and unlock range
//   exit 3  the data is broken; the message names the file and the field
#include <algorithm>
#include <cstdio>

#include "app/Commands.h"
#include "engine/data/Resources.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameStaticDataReader.h"

namespace {

int Check() {
    try {
        const GameStaticData game =
            GameStaticDataReader::ReadResource(engine::Resources::Root(), GameDataManager::kGameStaticDataFileName);
        for (size_t w = 0; w < game.Worlds().size(); ++w) {
            const WorldStaticData& world = game.Worlds()[w];
            int fewest = world.Levels().front().TessilsToUnlock();
            int most = fewest;
            for (const LevelStaticData& level : world.Levels()) {
                fewest = std::min(fewest, level.TessilsToUnlock());
                most = std::max(most, level.TessilsToUnlock());
            }
            std::printf("world %zu \"%s\": %d levels, %d of them tutorials, tessils to unlock %d..%d%s\n", w,
                        world.Name().c_str(), world.NumberOfLevels(), world.NumberOfTutorialLevels(), fewest, most,
                        world.IsSpecialAndAlwaysUnlock() ? ", always open" : "");
        }
        const int playable = game.NumberOfAllLevels() - game.NumberOfTutorialLevels();
        std::printf("GameStaticData: %zu worlds, %d levels, %d of them tutorials, %d tessils\n", game.Worlds().size(),
                    game.NumberOfAllLevels(), game.NumberOfTutorialLevels(), 4 * playable);
        return 0;
    } catch (const StaticDataError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
}

void Setup(CLI::App& app, CommandContext& ctx) {
    CLI::App* data = app.add_subcommand("data", "Check the game's content data");
    data->require_subcommand(1);
    CLI::App* check = data->add_subcommand("check", "Load the static game data with all its checks");
    check->callback([&ctx] {
        ctx.commandRan = true;
        ctx.exitCode = Check();
    });
}

CommandRegistrar registrar{"data", &Setup};

} // namespace
