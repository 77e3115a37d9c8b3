#pragma once
// PlatformLock: keeps a platform locked until the level's PlatformLockManager opens it.
//
// At creation (Awake) it remembers the platform's material and tag as the unlocked look, then gives
// the platform the locked material and tag: while locked the platform is judged by the deadly-
// contact rules under the locked tag (a tag that is not a safe surface kills). At its first frame
// it registers with the scene's PlatformLockManager (which unlocks it at once if the manager
// already opened everything).
//
//   Unlock()     once only: with HideOnUnlock the platform object is deactivated; otherwise the
//                platform gets its own tag and material back and the object carrying this lock
//                is deactivated, leaving the platform in place
//   Unlocked()
//   Setup(platform, renderer, lockedMaterial, lockedTag, hideOnUnlock)   for code-built levels
// Put the lock on an object of its own (never the platform or one of its children), so that
// deactivating it leaves the platform alone; a lock placed there is reported with a warning.
#include <memory>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
template <class T> class TypeInfo;
}  // namespace engine

class PlatformLock : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PlatformLock>& t);

    void Setup(engine::GameObject* platform, engine::MeshRenderer* platformRenderer,
               std::shared_ptr<engine::Material> lockedMaterial, std::string lockedTag, bool hideOnUnlock);

    void Unlock();
    bool Unlocked() const { return _unlocked; }
    bool HideOnUnlock() const { return _hideOnUnlock; }
    engine::GameObject* Platform() const { return _platformGO.Get(); }

    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::GameObject> _platformGO;
    engine::Ref<engine::MeshRenderer> _platformRenderer;
    std::shared_ptr<engine::Material> _lockedMaterial;
    std::string _lockedTag;
    bool _hideOnUnlock = false;
    bool _unlocked = false;
    std::shared_ptr<engine::Material> _unlockedMaterial;
    std::string _unlockedTag;
};
