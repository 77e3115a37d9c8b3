#pragma once
// PlatformLockManager: opens the level's locked platforms (one per level scene).
//
//   RegisterUnlockablePlatform(lock)   every PlatformLock registers at its first frame; one that
//                                      registers after UnlockAllPlatforms() is unlocked at once
//   UnlockAllPlatforms()               once: marks the manager unlocked and unlocks every lock
//   Unlocked()
// The level run calls UnlockAllPlatforms() at its start when the level's unlockAllPlatforms
// switch is on or the stored record has the coins and crystals objectives of a finished level.
#include <vector>

#include "engine/base/Object.h"
#include "game/core/Singleton.h"
#include "game/gameplay/LevelRunSetPieces.h"

class PlatformLock;

namespace engine {
template <class T> class TypeInfo;
}

class PlatformLockManager : public Singleton<PlatformLockManager, LevelRunSetPieces> {
public:
    static void Describe(engine::TypeInfo<PlatformLockManager>& t);

    void RegisterUnlockablePlatform(PlatformLock& lock);
    void UnlockAllPlatforms() override;
    bool Unlocked() const { return _unlocked; }

private:
    bool _unlocked = false;
    std::vector<engine::Ref<PlatformLock>> _platformLocks;
};
