/*
 * Takes over the worlds and adds up their level counts once, reading the member because the
 * parameter is moved from.
 */
#include "game/core/GameStaticData.h"

#include <utility>

GameStaticData::GameStaticData(std::vector<WorldStaticData> worlds, std::string version)
    : _version(std::move(version)), _worlds(std::move(worlds)) {
    for (const WorldStaticData& world : _worlds) {
        _numberOfTutorialLevels += world.NumberOfTutorialLevels();
        _numberOfAllLevels += world.NumberOfLevels();
    }
}
