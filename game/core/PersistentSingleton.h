#pragma once
// PersistentSingleton<T>: a manager created once that lives for the whole run of the program,
// across every scene change, reached through T::Instance().
//
//   class GameDataManager : public PersistentSingleton<GameDataManager> { ... };
//   GameDataManager::Instance()->Save();
//   if (QXiOSKit::GameCenterManager::IsSingletonAvailable()) ...unsubscribe...
//
// Instance()               the one T: a remembered live one, else the one found in the loaded
//                          scenes, else a new object named after T (SingletonTypeName.h) holding a
//                          new T, kept across scene changes. Two live Ts found: an error is logged
//                          and the first found is used. Once a T was destroyed (the quitting flag of
//                          T), it returns nullptr and logs a warning on every call.
// IsSingletonAvailable()   the quitting flag of T is clear and a live T is remembered; never
//                          searches, creates or logs.
// TouchInstance()          creates the manager ahead of its first use.
//
// A T placed in a scene's data also outlives that scene: enabling it marks its object to survive
// scene changes. Destroying a T for any reason sets the quitting flag of T (only of T). A derived
// type that overrides OnEnable or OnDestroy ends its own by calling PersistentSingleton<T>'s.
//
// One lock per T serialises the find-or-create step; it is recursive, so a T whose Awake reaches
// T::Instance() finds itself instead of deadlocking.
#include <mutex>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "game/core/SingletonRegistry.h"
#include "game/core/SingletonTypeName.h"

template <typename T>
class PersistentSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    RegisterOnce();
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + SingletonTypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
      _instance = engine::Ref<T>(engine::Object::FindObjectOfType<T>());
      std::vector<T*> found;
      engine::Object::FindObjectsOfType<T>(found);
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
            "scene might fix it.");
        return _instance.Get();
      }
      if (!_instance) {
        engine::GameObject* singleton = engine::GameObject::Create(SingletonTypeName<T>());
        _instance = engine::Ref<T>(singleton->AddComponent<T>());
        engine::Object::DontDestroyOnLoad(singleton);
      }
    }
    return _instance.Get();
  }

  static bool IsSingletonAvailable() { return !applicationIsQuitting && static_cast<bool>(_instance); }

  static void TouchInstance() { (void)Instance(); }

 protected:
  void OnEnable() override { engine::Object::DontDestroyOnLoad(&gameObject()); }
  void OnDestroy() override {
    RegisterOnce();
    applicationIsQuitting = true;
  }

 private:
  static void RegisterOnce() {
    static bool registered = (singleton_detail::RegisterReset([] {
                                std::lock_guard<std::recursive_mutex> guard(_lock);
                                _instance.Reset();
                                applicationIsQuitting = false;
                              }),
                              true);
    (void)registered;
  }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
};
