/*
 * Works out which achievements the player's records have earned and posts those not yet known to
 * be complete. A check first copies the service's last loaded list into a local record, then
 * compares totals gathered per world by Facts, and finally searches all worlds for a single level
 * that meets each of the two "somewhere" conditions. All posts go through one lambda that updates
 * the service and the local record together. Without a service the same checks run, but only the
 * local record changes.
 */
#include "game/online/AchievementsManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/core/AchievementsDynamicData.h"
#include "game/core/GameStaticData.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"
#include "game/core/WorldStaticData.h"
#include "game/online/GameCenterManager.h"

namespace {

using Objective = LevelDynamicData::ObjectiveEnum;

// The finished test comes first, so the time of an unfinished level is not considered. A time
// exactly on the gold limit counts.
bool WithinGold(const LevelDynamicData& level, const LevelStaticData& info) {
  return level.IsFinished() && level.Time() <= info.TimeForGoldMedal();
}

struct WorldFacts {
  int levels = 0, tutorials = 0, finished = 0, objectives = 0;
  bool allCoins = true, allCrystals = true, allGold = true;
};

// Gathers one world's totals in a single pass. The three flags start as true and one failing level
// clears them for good, while the counters add up over the levels.
WorldFacts Facts(PlayerDynamicData& player, int worldNum, const WorldStaticData& world) {
  WorldFacts f;
  WorldDynamicData::Ptr progress = player.WorldData(worldNum);
  f.levels = world.NumberOfLevels();
  for (int l = 0; l < f.levels; ++l) {
    const LevelStaticData& info = world.Levels()[l];
    LevelDynamicData::Ptr level = progress->LevelData(l);
    if (level->IsFinished()) ++f.finished;
    f.objectives += level->NumberOfCompletedObjectives();
    // Tutorials have already added to the finished and objective counts above; skipping the rest
    // keeps them from clearing the coin, crystal and gold flags.
    if (info.IsTutorial()) {
      ++f.tutorials;
      continue;
    }
    f.allCoins = f.allCoins && level->Objective(Objective::Coins);
    f.allCrystals = f.allCrystals && level->Objective(Objective::Crystals);
    f.allGold = f.allGold && WithinGold(*level, info);
  }
  return f;
}

}  // namespace

void AchievementsManager::CheckAndReportNewAchievements(PlayerDynamicData& player, const GameStaticData& game) {
  QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
  AchievementsDynamicData known;
  if (service) {
    known.Clear();
    for (const QXiOSKit::Achievement& a : service->LastLoadedAchievements())
      known.SetAchievementProgress(a.Identifier, a.PercentComplete);
  }
  auto post = [&](const std::string& id) {
    if (service) service->ReportAchievement(id, 100.0f);
    known.SetAchievementProgress(id, 100.0f);
  };
  // Every condition is worked out before the call, so this only decides whether to post. Progress
  // below 100 counts as not yet earned.
  auto consider = [&](const std::string& id, bool earned) {
    if (known.Progress(id) < 100.0f && earned) post(id);
  };

  const std::vector<WorldStaticData>& worlds = game.Worlds();
  // Limits the per-world checks to worlds that exist: with 3 worlds only 0 to 2 are checked, with
  // 6 only 0 to 3.
  const int checkedWorlds = std::min<int>(kWorldsWithAchievements, static_cast<int>(worlds.size()));
  for (int w = 0; w < checkedWorlds; ++w) {
    const WorldFacts f = Facts(player, w, worlds[w]);
    const std::string n = std::to_string(w);
    // With 20 levels, 2 of them tutorials, 4 × 18 = 72 completed objectives are needed.
    consider(kCompleteAllObjectivesWorldAchievementIDPrefix + n, f.objectives >= 4 * (f.levels - f.tutorials));
    consider(kCollectAllCoinsInWorldAchievementIDPrefix + n, f.allCoins);
    consider(kCollectAllCrystalsInWorldAchievementIDPrefix + n, f.allCrystals);
    consider(k3StarsEverywhereInWorldAchievementIDPrefix + n, f.allGold);
    // Integer division rounds down, so 7 finished levels are enough in a world of 15.
    consider(kFinishHalfOfWorldAchievementIDPrefix + n, f.finished >= f.levels / 2);
    consider(kFinishTheWorldAchievementIDPrefix + n, f.finished >= f.levels);
  }

  // The extra-star objective counts only once the last level of the last world is finished.
  bool canCompleteExtraStar = false;
  // Both tests protect the indices: back() needs a non-empty list, and a last world without levels
  // would give level -1. With 4 worlds and 20 levels in the last, the player is asked about world
  // 3, level 19.
  if (!worlds.empty() && worlds.back().NumberOfLevels() > 0)
    canCompleteExtraStar = player.CanCompleteExtraStarObjective(static_cast<int>(worlds.size()) - 1,
                                                                worlds.back().NumberOfLevels() - 1);

  // The search is skipped when the achievement is already known. Otherwise the found flag ends
  // both loops at the first match, so it is posted at most once per check.
  if (known.Progress(kCompleteAllObjectivesSomewhereAchievementID) < 100.0f) {
    bool found = false;
    for (int w = 0; w < static_cast<int>(worlds.size()) && !found; ++w) {
      WorldDynamicData::Ptr progress = player.WorldData(w);
      for (int l = 0; l < worlds[w].NumberOfLevels() && !found; ++l) {
        if (worlds[w].Levels()[l].IsTutorial()) continue;
        if (progress->LevelData(l)->AllClasssicObjectivesCompleted(canCompleteExtraStar)) {
          engine::Log::Info("kCompleteAllObjectivesSomewhereAchievementID found");
          post(kCompleteAllObjectivesSomewhereAchievementID);
          found = true;
        }
      }
    }
  }
  if (known.Progress(k3StarsSomewhereAchievementID) < 100.0f) {
    bool found = false;
    for (int w = 0; w < static_cast<int>(worlds.size()) && !found; ++w) {
      WorldDynamicData::Ptr progress = player.WorldData(w);
      for (int l = 0; l < worlds[w].NumberOfLevels() && !found; ++l) {
        const LevelStaticData& info = worlds[w].Levels()[l];
        if (info.IsTutorial()) continue;
        // Needs one gold time in any world, including those beyond the range of the per-world
        // checks.
        if (WithinGold(*progress->LevelData(l), info)) {
          engine::Log::Info("k3StarsSomewhereAchievementID found");
          post(k3StarsSomewhereAchievementID);
          found = true;
        }
      }
    }
  }
  // Requested after the posts. The list was copied at the start, so whatever this loads can only
  // affect a later check.
  if (service) service->LoadAchievements();
}

void AchievementsManager::ResetAchievements() {
  if (QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance()) service->ResetAchievements();
}
