#pragma once
// AchievementsReset: the settings screen's reset dialog clears the player's achievements through
// this one call, right after the progress, so the screen needs no link to the game service.
//
//   AchievementsReset::Reset()          runs the target: AchievementsManager::ResetAchievements
//                                       where the achievements manager is built in, else nothing
//   AchievementsReset::SetTarget(fn)    puts `fn` in its place (tests record the order of the
//                                       reset steps); null brings the default back
namespace AchievementsReset {
void Reset();
void SetTarget(void (*target)());
}  // namespace AchievementsReset
