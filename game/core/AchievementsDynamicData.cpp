/*
 * Keeps achievement percentages in a list searched linearly, in order of first report.
 */
#include "game/core/AchievementsDynamicData.h"

float AchievementsDynamicData::Progress(const std::string& achievementID) const {
  for (const auto& [id, percent] : _reportedAchievements)
    if (id == achievementID) return percent;
  return 0.0f;
}

void AchievementsDynamicData::SetAchievementProgress(const std::string& achievementID,
                                                     float percent) {
  // Overwriting in place keeps one entry per identifier, so Progress can stop at its first match.
  for (auto& [id, stored] : _reportedAchievements) {
    if (id == achievementID) {
      stored = percent;
      return;
    }
  }
  _reportedAchievements.emplace_back(achievementID, percent);
}
