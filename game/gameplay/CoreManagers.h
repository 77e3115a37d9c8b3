#pragma once
// CoreManagers: the game scene's record of its pause controller and HUD (one per game scene,
// CoreManagers::Instance()). Either may be empty: a run without them plays headless.
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class LevelRunHud;
class LevelRunPauseScreen;

namespace engine {
template <class T> class TypeInfo;
}

class CoreManagers : public Singleton<CoreManagers> {
public:
    static void Describe(engine::TypeInfo<CoreManagers>& t);

    LevelRunPauseScreen* PauseManager() const;
    LevelRunHud* HUDManager() const;

    void SetPauseManager(LevelRunPauseScreen* pauseManager);
    void SetHUDManager(LevelRunHud* hudManager);

private:
    engine::Ref<LevelRunPauseScreen> _pauseManager;
    engine::Ref<LevelRunHud> _HUDManager;
};
