#pragma once
// Singleton<T>: a manager that belongs to one scene and dies with it, reached through T::Instance().
//
//   class TimeManager : public Singleton<TimeManager> { ... };
//   if (TimeManager* time = TimeManager::Instance()) time->...;
//
// A manager that must also be found as another kind of behaviour names that base second:
//   class PlatformLockManager : public Singleton<PlatformLockManager, LevelRunSetPieces> { ... };
//
// Instance() returns the scene's T, or nullptr when the loaded scenes hold none (it never
// creates one and never logs). The instance found is remembered until it is destroyed, so a
// scene change finds the new scene's T.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/core/SingletonRegistry.h"

template <typename T, typename Base = engine::Behaviour>
class Singleton : public Base {
 public:
  static T* Instance() {
    if (!_instance) {
      RegisterOnce();
      _instance = engine::Ref<T>(engine::Object::FindObjectOfType<T>());
    }
    return _instance.Get();
  }

 protected:
  static inline engine::Ref<T> _instance;

 private:
  static void RegisterOnce() {
    static bool registered = (singleton_detail::RegisterReset([] { _instance.Reset(); }), true);
    (void)registered;
  }
};
