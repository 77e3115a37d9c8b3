/*
 * Routes the reset through a function pointer that starts at the default target, so Reset builds
 * and runs whether or not the achievements header is present.
 */
#include "game/hud/AchievementsReset.h"

#if __has_include("game/online/AchievementsManager.h")
#include "game/online/AchievementsManager.h"
#define DICHROMA_HAS_ACHIEVEMENTS_MANAGER 1
#endif

namespace AchievementsReset {
namespace {
void DefaultTarget() {
#ifdef DICHROMA_HAS_ACHIEVEMENTS_MANAGER
    AchievementsManager::ResetAchievements();
#endif
}
void (*gTarget)() = &DefaultTarget;
}  // namespace

void Reset() { gTarget(); }

// Null maps to the default, so Reset can call gTarget without a check.
void SetTarget(void (*target)()) { gTarget = target ? target : &DefaultTarget; }
}  // namespace AchievementsReset
