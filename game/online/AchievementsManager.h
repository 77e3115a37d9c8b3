#pragma once
// AchievementsManager: looks at the whole progress of the current player after every finished
// level (the level complete screen calls it when it opens) and posts every newly earned
// achievement to the game service as 100 % complete. Achievements are all-or-nothing.
//
// Per world (numbers 0..3 that exist), the identifier is the prefix + the world number:
//   CompleteAllObjectivesWorld  completed objectives >= 4 × (levels − tutorials)
//   CollectAllCoinsWorld        every non-tutorial level has the coins objective
//   CollectAllCrystalsWorld     every non-tutorial level has the crystals objective
//   3StarsWorld                 every non-tutorial level finished within its gold limit
//   FinishHalfTheLevelsWorld    finished levels (tutorials too) >= levels / 2, rounded down
//   FinishAllTheLevelsWorld     finished levels (tutorials too) >= levels
// And once over all levels: CompleteAllObjectivesSomewhere, 3StarsSomewhere.
// An achievement the service's last loaded list shows at 100 % is not posted again; in this
// edition that list stays empty, so every earned achievement is posted at every check.
// Reading the current records creates blank ones for levels never played (saved next time).
#include <string>

class PlayerDynamicData;
class GameStaticData;

class AchievementsManager {
 public:
  static constexpr const char* kCompleteAllObjectivesWorldAchievementIDPrefix = "CompleteAllObjectivesWorld";
  static constexpr const char* kCollectAllCoinsInWorldAchievementIDPrefix = "CollectAllCoinsWorld";
  static constexpr const char* kCollectAllCrystalsInWorldAchievementIDPrefix = "CollectAllCrystalsWorld";
  static constexpr const char* k3StarsEverywhereInWorldAchievementIDPrefix = "3StarsWorld";
  static constexpr const char* kFinishHalfOfWorldAchievementIDPrefix = "FinishHalfTheLevelsWorld";
  static constexpr const char* kFinishTheWorldAchievementIDPrefix = "FinishAllTheLevelsWorld";
  static constexpr const char* kCompleteAllObjectivesSomewhereAchievementID = "CompleteAllObjectivesSomewhere";
  static constexpr const char* k3StarsSomewhereAchievementID = "3StarsSomewhere";
  static constexpr const char* kAchievementsDynamicDataFileName = "Achievements.dat";
  static constexpr const char* kAchievementsDynamicDataKey = "AchievementsDynamicData";
  static constexpr int kWorldsWithAchievements = 4;

  static void CheckAndReportNewAchievements(PlayerDynamicData& playerDynamicData, const GameStaticData& gameStaticData);
  static void ResetAchievements();
};
