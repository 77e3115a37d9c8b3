#pragma once
// WorldStaticData: the designer's description of one world (read-only content).
//
//   Levels()                  the world's levels in play order; index = levelNum
//   Name()                    designer's name of the world (not shown by the game)
//   IsSpecialAndAlwaysUnlock() the world is never shown locked on the world selection
//   NumberOfLevels()          Levels().size()
//   NumberOfTutorialLevels()  how many of its levels are tutorials
#include <string>
#include <vector>

#include "game/core/LevelStaticData.h"

class WorldStaticData {
public:
    WorldStaticData() = default;
    WorldStaticData(std::vector<LevelStaticData> levels, std::string name, bool isSpecialAndAlwaysUnlock);

    const std::vector<LevelStaticData>& Levels() const { return _levels; }
    const std::string& Name() const { return _name; }
    bool IsSpecialAndAlwaysUnlock() const { return _isSpecialAndAlwaysUnlock; }
    int NumberOfLevels() const { return static_cast<int>(_levels.size()); }
    int NumberOfTutorialLevels() const { return _numberOfTutorialLevels; }

private:
    std::vector<LevelStaticData> _levels;
    std::string _name;
    bool _isSpecialAndAlwaysUnlock = false;
    int _numberOfTutorialLevels = 0;
};
