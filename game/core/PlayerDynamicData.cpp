/*
 * Holds one player's progress as world slots that are filled on demand, next to plain settings and
 * flags. Two kinds of emptiness run through it: the array may be absent, and a slot in a present
 * array may be null; both count as nothing done. WorldData is the method here that grows the array
 * and fills slots, while the counts and the extra-star check only read, so asking them does not
 * change what gets saved.
 */
#include "game/core/PlayerDynamicData.h"

#include <stdexcept>

#include "game/util/ArrayHelpers.h"

PlayerDynamicData::LocalSettingsData::LocalSettingsData(float musicVolume, float soundVolume)
    : LevelSelelectionLeaderboardScope(LeaderboardScope::Everyone),
      MusicVolume(musicVolume),
      SoundVolume(soundVolume),
      FlipControls(false) {}

PlayerDynamicData::LocalSettingsData::LocalSettingsData(LeaderboardScope scope, float musicVolume,
                                                        float soundVolume, bool flipControls)
    : LevelSelelectionLeaderboardScope(scope),
      MusicVolume(musicVolume),
      SoundVolume(soundVolume),
      FlipControls(flipControls) {}

PlayerDynamicData::PlayerDynamicData()
    : LocalSettings(kNewPlayerMusicVolume, kNewPlayerSoundVolume) {}

PlayerDynamicData::PlayerDynamicData(WorldArray worlds, int lastPlayedLevelNum,
                                     int lastPlayedWorldNum, bool speedUpPickupsHintWasShown,
                                     bool lateColorSwitchHintWasShown, bool firstGameStart,
                                     const LocalSettingsData& localSettings)
    : LocalSettings(localSettings),
      _worlds(std::move(worlds)),
      _lastPlayedLevelNum(lastPlayedLevelNum),
      _lastPlayedWorldNum(lastPlayedWorldNum),
      _speedUpPickupsHintWasShown(speedUpPickupsHintWasShown),
      _lateColorSwitchHintWasShown(lateColorSwitchHintWasShown),
      _firstGameStart(firstGameStart) {}

WorldDynamicData::Ptr PlayerDynamicData::WorldData(int worldNum) {
  // Has to come before the cast to size_t, which would turn -1 into a huge index.
  if (worldNum < 0) throw std::out_of_range("world number below 0");
  // The next line indexes unchecked, so the array must be present with at least worldNum + 1 slots
  // by then. For world 2 of a new player that is three slots, and only slot 2 is given a world
  // here.
  ArrayHelpers::CreateOrEnlargeArray(_worlds, worldNum + 1);
  WorldDynamicData::Ptr& slot = (*_worlds)[static_cast<size_t>(worldNum)];
  if (!slot) slot = std::make_shared<WorldDynamicData>();
  // Returned by value, so the caller's world stays alive and reachable when a later call enlarges
  // the array and moves its slots.
  return slot;
}

// Takes the world first, while the constructor takes the level first. Both are ints, so swapped
// arguments would compile.
void PlayerDynamicData::SetLastPlayedLevel(int worldNum, int levelNum) {
  _lastPlayedWorldNum = worldNum;
  _lastPlayedLevelNum = levelNum;
}

int PlayerDynamicData::NumberOfFinishedLevels() const {
  if (!_worlds) return 0;
  int count = 0;
  for (const WorldDynamicData::Ptr& world : *_worlds)
    if (world) count += world->NumberOfFinishedLevels();
  return count;
}

int PlayerDynamicData::NumberOfCompletedObjectives() const {
  if (!_worlds) return 0;
  int count = 0;
  for (const WorldDynamicData::Ptr& world : *_worlds)
    if (world) count += world->NumberOfCompletedObjectives();
  return count;
}

int PlayerDynamicData::NumberOfPresentedCompletedObjectives() const {
  if (!_worlds) return 0;
  int count = 0;
  for (const WorldDynamicData::Ptr& world : *_worlds)
    if (world) count += world->NumberOfPresentedCompletedObjectives();
  return count;
}

bool PlayerDynamicData::CanCompleteExtraStarObjective(int lastWorldNum, int lastLevelNum) const {
  if (!_worlds || lastWorldNum < 0 || lastLevelNum < 0) return false;
  if (static_cast<size_t>(lastWorldNum) >= _worlds->size()) return false;
  const WorldDynamicData::Ptr& world = (*_worlds)[static_cast<size_t>(lastWorldNum)];
  // A world can exist without a level array, and that array can be too short to hold the level.
  // Both mean the level is not finished, not that the call is wrong.
  if (!world || !world->LevelsDataSlots()) return false;
  const auto& levels = *world->LevelsDataSlots();
  if (static_cast<size_t>(lastLevelNum) >= levels.size()) return false;
  const LevelDynamicData::Ptr& level = levels[static_cast<size_t>(lastLevelNum)];
  return level && level->IsFinished();
}
