#pragma once
// GameStaticData: the root of the read-only game content, loaded by the resource name
// "GameStaticData" (content/GameStaticData.json, see GameStaticDataReader and
// docs/game-data.md for the file layout).
//
//   Version()                 content version label ("1.0" unless the data sets one)
//   Worlds()                  the worlds in play order; index = worldNum
//   NumberOfTutorialLevels()  tutorial levels over all worlds
//   NumberOfAllLevels()       levels over all worlds
#include <string>
#include <vector>

#include "game/core/WorldStaticData.h"

class GameStaticData {
public:
    GameStaticData() = default;
    explicit GameStaticData(std::vector<WorldStaticData> worlds, std::string version = "1.0");

    const std::string& Version() const { return _version; }
    const std::vector<WorldStaticData>& Worlds() const { return _worlds; }
    int NumberOfTutorialLevels() const { return _numberOfTutorialLevels; }
    int NumberOfAllLevels() const { return _numberOfAllLevels; }

private:
    std::string _version = "1.0";
    std::vector<WorldStaticData> _worlds;
    int _numberOfTutorialLevels = 0;
    int _numberOfAllLevels = 0;
};
