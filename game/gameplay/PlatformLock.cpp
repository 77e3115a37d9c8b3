/*
 * Swaps a platform's tag and material for locked ones and puts the originals back on unlocking.
 * Awake saves and replaces them, and Start hands the lock to the manager. Unlock, called by the
 * manager or by name through reflection, undoes the swap or hides the platform.
 */
#include "game/gameplay/PlatformLock.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlatformLockManager.h"

void PlatformLock::Setup(engine::GameObject* platform, engine::MeshRenderer* platformRenderer,
                         std::shared_ptr<engine::Material> lockedMaterial, std::string lockedTag, bool hideOnUnlock) {
    // Call this before Awake, which applies the locked tag and material and does not run again for
    // later values.
    _platformGO = platform;
    _platformRenderer = platformRenderer;
    _lockedMaterial = std::move(lockedMaterial);
    _lockedTag = std::move(lockedTag);
    _hideOnUnlock = hideOnUnlock;
}

void PlatformLock::Awake() {
    if (engine::GameObject* platform = _platformGO.Get(); platform && transform().IsChildOf(platform->transform()))
        engine::Log::Warning("PlatformLock on '" + gameObject().name + "': the lock sits on its platform '" +
                             platform->name + "' or under it, so unlocking hides the platform; put the lock on an "
                             "object of its own.");
    if (engine::GameObject* platform = _platformGO.Get()) {
        // The tag is saved before it is overwritten, since Unlock has no other source for it.
        _unlockedTag = platform->tag;
        if (!_lockedTag.empty()) platform->tag = _lockedTag;
    }
    if (engine::MeshRenderer* renderer = _platformRenderer.Get()) {
        _unlockedMaterial = renderer->material;
        if (_lockedMaterial) renderer->material = _lockedMaterial;
    }
}

void PlatformLock::Start() {
    // Registration may call Unlock at once, so it has to come after Awake has saved the originals.
    if (PlatformLockManager* manager = PlatformLockManager::Instance()) manager->RegisterUnlockablePlatform(*this);
}

void PlatformLock::Unlock() {
    if (_unlocked) return;
    _unlocked = true;
    if (_hideOnUnlock) {
        if (engine::GameObject* platform = _platformGO.Get()) platform->SetActive(false);
        // A hidden platform needs no tag or material back, and the lock's own object stays active.
        return;
    }
    if (engine::GameObject* platform = _platformGO.Get()) platform->tag = _unlockedTag;
    if (engine::MeshRenderer* renderer = _platformRenderer.Get()) renderer->material = _unlockedMaterial;
    gameObject().SetActive(false);
}

void PlatformLock::Describe(engine::TypeInfo<PlatformLock>& t) {
    t.Field("_platformGO", &PlatformLock::_platformGO)
        .Field("_platformRenderer", &PlatformLock::_platformRenderer)
        .Field("_lockedTag", &PlatformLock::_lockedTag)
        .Field("_hideOnUnlock", &PlatformLock::_hideOnUnlock)
        .Method("Unlock", &PlatformLock::Unlock);
}

DICHROMA_COMPONENT(PlatformLock)
