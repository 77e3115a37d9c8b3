/*
 * Keeps two arrays of immutable level records, one for progress and one for what has been
 * presented, and counts results over either. Reads and writes by level number first pass through
 * the same growing helper, so asking for a level can itself change the object. The counting
 * methods change nothing and accept an array that was never created or has empty slots.
 */
#include "game/core/WorldDynamicData.h"

#include <algorithm>
#include <stdexcept>

#include "game/util/ArrayHelpers.h"

namespace {

void GrowForLevel(WorldDynamicData::LevelArray& levels, int levelNum) {
  if (levelNum < 0) throw std::out_of_range("level number below 0");
  // Slot levelNum needs levelNum + 1 elements, so level 0 needs 1; a smaller need is raised to the
  // default size.
  ArrayHelpers::CreateOrEnlargeArray(levels,
                                     std::max(levelNum + 1, WorldDynamicData::kDefaultNumberOfLevels));
}

LevelDynamicData::Ptr ReadOrCreate(WorldDynamicData::LevelArray& levels, int levelNum) {
  GrowForLevel(levels, levelNum);
  LevelDynamicData::Ptr& slot = (*levels)[static_cast<size_t>(levelNum)];
  // The new record is stored as well as returned, so later reads of this level share the same
  // object until a setter replaces it.
  if (!slot) slot = std::make_shared<const LevelDynamicData>();
  return slot;
}

int CountFinished(const WorldDynamicData::LevelArray& levels) {
  if (!levels) return 0;
  int count = 0;
  for (const LevelDynamicData::Ptr& level : *levels) count += (level && level->IsFinished()) ? 1 : 0;
  return count;
}

int CountObjectives(const WorldDynamicData::LevelArray& levels) {
  if (!levels) return 0;
  int count = 0;
  for (const LevelDynamicData::Ptr& level : *levels)
    if (level) count += level->NumberOfCompletedObjectives();
  return count;
}

}  // namespace

WorldDynamicData::WorldDynamicData(LevelArray levelsData, LevelArray presentedLevelsData,
                                   bool unlockWasShown)
    : _levelsData(std::move(levelsData)),
      _presentedLevelsData(std::move(presentedLevelsData)),
      _unlockWasShown(unlockWasShown) {}

LevelDynamicData::Ptr WorldDynamicData::LevelData(int levelNum) {
  return ReadOrCreate(_levelsData, levelNum);
}

LevelDynamicData::Ptr WorldDynamicData::PresentedLevelData(int levelNum) {
  return ReadOrCreate(_presentedLevelsData, levelNum);
}

void WorldDynamicData::SetLevelData(int levelNum, LevelDynamicData::Ptr data) {
  // Null data is accepted: the slot is then empty, counts as unfinished, and the next read fills
  // it with a fresh record.
  GrowForLevel(_levelsData, levelNum);
  (*_levelsData)[static_cast<size_t>(levelNum)] = std::move(data);
}

void WorldDynamicData::SetPresentedLevelData(int levelNum, LevelDynamicData::Ptr data) {
  GrowForLevel(_presentedLevelsData, levelNum);
  (*_presentedLevelsData)[static_cast<size_t>(levelNum)] = std::move(data);
}

int WorldDynamicData::NumberOfFinishedLevels() const { return CountFinished(_levelsData); }
int WorldDynamicData::NumberOfPresentedFinishedLevels() const {
  return CountFinished(_presentedLevelsData);
}
int WorldDynamicData::NumberOfCompletedObjectives() const { return CountObjectives(_levelsData); }
int WorldDynamicData::NumberOfPresentedCompletedObjectives() const {
  return CountObjectives(_presentedLevelsData);
}
