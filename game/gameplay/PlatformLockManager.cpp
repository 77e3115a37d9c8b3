/*
 * Collects locks and opens them together, once. The _unlocked flag covers both orders: locks
 * registered earlier are opened by the loop, later ones on registration.
 */
#include "game/gameplay/PlatformLockManager.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/PlatformLock.h"

void PlatformLockManager::RegisterUnlockablePlatform(PlatformLock& lock) {
    _platformLocks.emplace_back(&lock);
    if (_unlocked) lock.Unlock();
}

void PlatformLockManager::UnlockAllPlatforms() {
    if (_unlocked) return;
    _unlocked = true;
    for (const engine::Ref<PlatformLock>& lock : _platformLocks) {
        // An empty reference is skipped.
        if (lock) lock->Unlock();
    }
}

void PlatformLockManager::Describe(engine::TypeInfo<PlatformLockManager>& t) {
    t.Method("UnlockAllPlatforms", &PlatformLockManager::UnlockAllPlatforms);
}

DICHROMA_COMPONENT(PlatformLockManager)
