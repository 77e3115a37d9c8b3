#pragma once
// AchievementsDynamicData: reported completion per achievement identifier (percent, 0..100),
// built fresh for every achievement check and never saved.
//
//   Progress(id)                      the reported percent, 0 when absent
//   SetAchievementProgress(id, pct)   insert or replace
//   Clear()
#include <string>
#include <utility>
#include <vector>

class AchievementsDynamicData {
 public:
  float Progress(const std::string& achievementID) const;
  float operator[](const std::string& achievementID) const { return Progress(achievementID); }
  void SetAchievementProgress(const std::string& achievementID, float percent);
  void Clear() { _reportedAchievements.clear(); }

 private:
  std::vector<std::pair<std::string, float>> _reportedAchievements;
};
