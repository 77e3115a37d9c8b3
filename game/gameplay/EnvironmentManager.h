#pragma once
// EnvironmentManager: the level scene's description of itself to the run (one per level scene,
// EnvironmentManager::Instance()). Level files set these from their map properties:
//   environment → _environmentType, playerStartColor → _playerStartColor,
//   showAllSpeedUpPickups, hideAllObjectivePickups, unlockAllPlatforms, unlockExtraStar.
//
//   ShowAllSpeedUpPickups()   boost pickups appear as if 3 objectives were earned
//   HideAllObjectivePickups() coins, crystals and the extra star are hidden
//   UnlockAllPlatforms()      locked platforms open at the start
//   UnlockExtraStar()         the extra star shows whatever the progress
//   PlayerStartColor()        default Blue
//   LevelFinish()             the finish area;  PlayerStart()  the start position's object
//   EnvironmentType()         selects fog and reflection colours
// At creation a warning is logged for each designer switch that is on.
#include <cstdint>

#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "game/core/Singleton.h"
#include "game/gameplay/TessilColor.h"

class LevelFinish;

namespace engine {
template <class T> class TypeInfo;
}

class EnvironmentManager : public Singleton<EnvironmentManager> {
public:
    enum class EnvironmentTypeEnum : int32_t {
        Ocean = 0,
        Green = 1,
        Jungle = 2,
        Halloween = 3,
    };

    static void Describe(engine::TypeInfo<EnvironmentManager>& t);

    bool ShowAllSpeedUpPickups() const { return _showAllSpeedUpPickups; }
    bool HideAllObjectivePickups() const { return _hideAllObjectivePickups; }
    bool UnlockAllPlatforms() const { return _unlockAllPlatforms; }
    bool UnlockExtraStar() const { return _unlockExtraStar; }
    ::TessilColor PlayerStartColor() const { return _playerStartColor; }
    ::LevelFinish* LevelFinish() const;
    engine::GameObject* PlayerStart() const { return _playerStart.Get(); }
    EnvironmentTypeEnum EnvironmentType() const { return _environmentType; }

    // Scene-data setters for code-built levels.
    void SetShowAllSpeedUpPickups(bool on) { _showAllSpeedUpPickups = on; }
    void SetHideAllObjectivePickups(bool on) { _hideAllObjectivePickups = on; }
    void SetUnlockAllPlatforms(bool on) { _unlockAllPlatforms = on; }
    void SetUnlockExtraStar(bool on) { _unlockExtraStar = on; }
    void SetPlayerStartColor(::TessilColor color) { _playerStartColor = color; }
    void SetLevelFinish(::LevelFinish* finish);
    void SetPlayerStart(engine::GameObject* start);
    void SetEnvironmentType(EnvironmentTypeEnum type) { _environmentType = type; }

    void Awake() override;

private:
    bool _showAllSpeedUpPickups = false;
    bool _hideAllObjectivePickups = false;
    bool _unlockAllPlatforms = false;
    bool _unlockExtraStar = false;
    ::TessilColor _playerStartColor = ::TessilColor::Blue;
    engine::Ref<::LevelFinish> _levelFinish;
    engine::Ref<engine::GameObject> _playerStart;
    EnvironmentTypeEnum _environmentType = EnvironmentTypeEnum::Ocean;
};
