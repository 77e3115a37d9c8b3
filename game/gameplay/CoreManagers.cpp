/*
 * Stores references to the pause screen and the HUD, settable from code or through the described
 * fields.
 */
#include "game/gameplay/CoreManagers.h"

#include "engine/data/Reflection.h"

#include "game/gameplay/LevelRunHud.h"
#include "game/gameplay/LevelRunPauseScreen.h"

// Callers must handle null from both getters. The header only forward declares the two classes;
// their full types are included above.
LevelRunPauseScreen* CoreManagers::PauseManager() const { return _pauseManager.Get(); }
LevelRunHud* CoreManagers::HUDManager() const { return _HUDManager.Get(); }
void CoreManagers::SetPauseManager(LevelRunPauseScreen* pauseManager) { _pauseManager = pauseManager; }
void CoreManagers::SetHUDManager(LevelRunHud* hudManager) { _HUDManager = hudManager; }

void CoreManagers::Describe(engine::TypeInfo<CoreManagers>& t) {
    t.Field("_pauseManager", &CoreManagers::_pauseManager).Field("_HUDManager", &CoreManagers::_HUDManager);
}

DICHROMA_COMPONENT(CoreManagers)
