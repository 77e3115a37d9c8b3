/*
 * Builds a world's description and counts its tutorial levels once, at construction.
 */
#include "game/core/WorldStaticData.h"

#include <utility>

WorldStaticData::WorldStaticData(std::vector<LevelStaticData> levels, std::string name, bool isSpecialAndAlwaysUnlock)
    : _levels(std::move(levels)), _name(std::move(name)), _isSpecialAndAlwaysUnlock(isSpecialAndAlwaysUnlock) {
    // Reads the member, because the parameter has already been moved from.
    for (const LevelStaticData& level : _levels) {
        if (level.IsTutorial()) ++_numberOfTutorialLevels;
    }
}
