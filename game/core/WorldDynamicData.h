#pragma once
// WorldDynamicData: the progress of one world: the current and the presented record of
// every level, and whether the world's unlock was shown.
//
//   LevelData(n) / PresentedLevelData(n)         grow to max(n + 1, 20) capacity, fill an
//                                                empty slot with a blank record, return it
//   SetLevelData(n, data) / SetPresentedLevelData(n, data)
//                                                grow the same way, store the shared record
//   MarkUnlockWasShown() UnlockWasShown()
//   NumberOfFinishedLevels() NumberOfPresentedFinishedLevels()
//   NumberOfCompletedObjectives() NumberOfPresentedCompletedObjectives()
//                                                0 while the array does not exist
//   LevelsDataSlots() PresentedLevelsDataSlots() the raw arrays, as the save file holds them
//
// An array is std::nullopt until first used; inside it a null Ptr is an empty slot (a level
// never read or written), distinct from a blank record. Level numbers below 0 are caller
// errors (std::out_of_range).
#include <memory>
#include <optional>
#include <vector>

#include "game/core/LevelDynamicData.h"

class WorldDynamicData {
 public:
  static constexpr int kDefaultNumberOfLevels = 20;

  using Ptr = std::shared_ptr<WorldDynamicData>;
  using LevelArray = std::optional<std::vector<LevelDynamicData::Ptr>>;

  WorldDynamicData() = default;
  WorldDynamicData(LevelArray levelsData, LevelArray presentedLevelsData, bool unlockWasShown);

  LevelDynamicData::Ptr LevelData(int levelNum);
  LevelDynamicData::Ptr PresentedLevelData(int levelNum);
  void SetLevelData(int levelNum, LevelDynamicData::Ptr data);
  void SetPresentedLevelData(int levelNum, LevelDynamicData::Ptr data);

  void MarkUnlockWasShown() { _unlockWasShown = true; }
  bool UnlockWasShown() const { return _unlockWasShown; }

  int NumberOfFinishedLevels() const;
  int NumberOfPresentedFinishedLevels() const;
  int NumberOfCompletedObjectives() const;
  int NumberOfPresentedCompletedObjectives() const;

  const LevelArray& LevelsDataSlots() const { return _levelsData; }
  const LevelArray& PresentedLevelsDataSlots() const { return _presentedLevelsData; }

 private:
  LevelArray _levelsData;
  LevelArray _presentedLevelsData;
  bool _unlockWasShown = false;
};
