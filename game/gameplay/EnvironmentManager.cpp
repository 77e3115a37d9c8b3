/*
 * Holds a level's settings and object references, filled through the described fields or the
 * setters. Awake does not act on the designer switches, it only reports them. The tables at the
 * end register the component and the names of the environment types.
 */
#include "game/gameplay/EnvironmentManager.h"

#include "engine/data/Reflection.h"

#include "engine/base/Log.h"
#include "game/gameplay/LevelFinish.h"

::LevelFinish* EnvironmentManager::LevelFinish() const { return _levelFinish.Get(); }
// LevelFinish() returns null until a finish is set.
void EnvironmentManager::SetLevelFinish(::LevelFinish* finish) { _levelFinish = finish; }
void EnvironmentManager::SetPlayerStart(engine::GameObject* start) { _playerStart = start; }

// Switches turned on after this point are not logged. In the log, _showAllSpeedUpPickups goes by
// the name ShowAllBolts.
void EnvironmentManager::Awake() {
    // Designer switches meant for testing a level; a shipped level should have none on.
    if (_showAllSpeedUpPickups) engine::Log::Warning("ShowAllBolts is active.");
    if (_hideAllObjectivePickups) engine::Log::Warning("HideAllObjectivePickups is active.");
    if (_unlockAllPlatforms) engine::Log::Warning("UnlockAllPlatforms is active.");
    if (_unlockExtraStar) engine::Log::Warning("UnlockExtraStart is active.");
}

void EnvironmentManager::Describe(engine::TypeInfo<EnvironmentManager>& t) {
    // The name strings are separate from the members, so renaming a member does not change its
    // registered name.
    t.Field("_showAllSpeedUpPickups", &EnvironmentManager::_showAllSpeedUpPickups)
        .Field("_hideAllObjectivePickups", &EnvironmentManager::_hideAllObjectivePickups)
        .Field("_unlockAllPlatforms", &EnvironmentManager::_unlockAllPlatforms)
        .Field("_unlockExtraStar", &EnvironmentManager::_unlockExtraStar)
        .Field("_playerStartColor", &EnvironmentManager::_playerStartColor)
        .Field("_levelFinish", &EnvironmentManager::_levelFinish)
        .Field("_playerStart", &EnvironmentManager::_playerStart)
        .Field("_environmentType", &EnvironmentManager::_environmentType);
}

// A new environment type needs an entry in the table below as well as in the enum to be registered
// by name.
DICHROMA_COMPONENT(EnvironmentManager)
DICHROMA_ENUM(EnvironmentManager::EnvironmentTypeEnum, {"Ocean", EnvironmentManager::EnvironmentTypeEnum::Ocean},
              {"Green", EnvironmentManager::EnvironmentTypeEnum::Green},
              {"Jungle", EnvironmentManager::EnvironmentTypeEnum::Jungle},
              {"Halloween", EnvironmentManager::EnvironmentTypeEnum::Halloween})
