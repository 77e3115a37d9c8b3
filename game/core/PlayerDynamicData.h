#pragma once
// PlayerDynamicData: one player's progress: the worlds, the last started level, the hint
// flags, the first-start flag and the per-device settings held inline.
//
//   WorldData(n)                     grow _worlds to capacity n + 1, fill an empty slot
//                                    with a new world, return it (shared, mutable)
//   SetLastPlayedLevel(world, level) LastPlayedWorldNum() LastPlayedLevelNum()
//   SetSpeedUpPickupsHintWasShown()  SetLateColorSwitchHintWasShown()  (never cleared)
//   FirstGameStart() / SetFirstGameStart(bool)
//   LocalSettings                    the settings value, read and written in place
//   NumberOfFinishedLevels() NumberOfCompletedObjectives() NumberOfPresentedCompletedObjectives()
//   CanCompleteExtraStarObjective(lastWorldNum, lastLevelNum)
//                                    the last level of the last world (numbers taken from
//                                    the static data) is finished; reads without growing
//   AllTessilsCount(nonTutorialLevels) 4 per non-tutorial level of the static data
//   WorldsSlots()                    the raw array, as the save file holds it
//
// World numbers below 0 are caller errors (std::out_of_range).
#include <memory>
#include <optional>
#include <vector>

#include "game/core/LeaderboardScope.h"
#include "game/core/WorldDynamicData.h"

class PlayerDynamicData {
 public:
  // The per-device settings, a value written in place inside the player record.
  struct LocalSettingsData {
    LeaderboardScope LevelSelelectionLeaderboardScope = LeaderboardScope::Friends;
    float MusicVolume = 0.0f;
    float SoundVolume = 0.0f;
    bool FlipControls = false;

    // All zero, as a value of this type that nobody set.
    LocalSettingsData() = default;
    // Scope Everyone, controls not flipped.
    LocalSettingsData(float musicVolume, float soundVolume);
    LocalSettingsData(LeaderboardScope scope, float musicVolume, float soundVolume,
                      bool flipControls);
    bool operator==(const LocalSettingsData&) const = default;
  };

  using Ptr = std::shared_ptr<PlayerDynamicData>;
  using WorldArray = std::optional<std::vector<WorldDynamicData::Ptr>>;

  static constexpr float kNewPlayerMusicVolume = 0.5f;
  static constexpr float kNewPlayerSoundVolume = 0.5f;

  // A new player: no worlds, level 0 of world 0, no hints, first start, settings 0.5 / 0.5.
  PlayerDynamicData();
  PlayerDynamicData(WorldArray worlds, int lastPlayedLevelNum, int lastPlayedWorldNum,
                    bool speedUpPickupsHintWasShown, bool lateColorSwitchHintWasShown,
                    bool firstGameStart, const LocalSettingsData& localSettings);

  WorldDynamicData::Ptr WorldData(int worldNum);

  int LastPlayedLevelNum() const { return _lastPlayedLevelNum; }
  int LastPlayedWorldNum() const { return _lastPlayedWorldNum; }
  void SetLastPlayedLevel(int worldNum, int levelNum);

  bool SpeedUpPickupsHintWasShown() const { return _speedUpPickupsHintWasShown; }
  bool LateColorSwitchHintWasShown() const { return _lateColorSwitchHintWasShown; }
  void SetSpeedUpPickupsHintWasShown() { _speedUpPickupsHintWasShown = true; }
  void SetLateColorSwitchHintWasShown() { _lateColorSwitchHintWasShown = true; }

  bool FirstGameStart() const { return _firstGameStart; }
  void SetFirstGameStart(bool firstGameStart) { _firstGameStart = firstGameStart; }

  LocalSettingsData LocalSettings;

  int NumberOfFinishedLevels() const;
  int NumberOfCompletedObjectives() const;
  int NumberOfPresentedCompletedObjectives() const;
  bool CanCompleteExtraStarObjective(int lastWorldNum, int lastLevelNum) const;
  static int AllTessilsCount(int numberOfNonTutorialLevels) {
    return LevelDynamicData::kNumberOfObjectives * numberOfNonTutorialLevels;
  }

  const WorldArray& WorldsSlots() const { return _worlds; }

 private:
  WorldArray _worlds;
  int _lastPlayedLevelNum = 0;
  int _lastPlayedWorldNum = 0;
  bool _speedUpPickupsHintWasShown = false;
  bool _lateColorSwitchHintWasShown = false;
  bool _firstGameStart = true;
};
