#pragma once
// HudWorld: the shipped game scene "Main" (HUD, pause screen, start effect, camera rig tween) with
// a small fixture level (tests/fixtures/hud/pause.tmj: a straight run to the finish, 3 coins and
// 2 crystals all out of reach) played under a level scene name of the shipped static data.
// Progress lives in a temporary folder. Frames are 1/60 s; one frame has run after creation.
//
//   HudWorld world;                         // "Level-0-2" (world 0, level 2, not a tutorial)
//   HudWorld tutorial("LevelT-0-0", 0, 0);
//   world.Hud()->PauseButtonWasPressed();   // the HUD's pause button, as a press
//   world.Frames(31);
//   world.Menu()->ContinueButtonPressed();
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/GameplayManager.h"
#include "support/TempFolder.h"

class GameDataManager;
class HUDManager;
class PauseManager;
class PauseMenuManager;
class StartEffect;
class TweenPosition;

class HudWorld {
public:
    explicit HudWorld(const std::string& sceneName = "Level-0-2", int worldNum = 0, int levelNum = 2,
                      void (*beforeLoad)(GameDataManager&) = nullptr);
    ~HudWorld();

    void Frames(int n = 1) { engine.Step(n); }

    GameplayManager* Run() const;
    GameplayManager::GameStateEnum State() const;
    HUDManager* Hud() const;
    PauseManager* Pause() const;
    PauseMenuManager* Menu() const;  // null before the first pause
    StartEffect* Start() const;      // null once it removed itself
    TweenPosition* CameraTween() const;
    GameDataManager& Data() const;

    TempFolder folder;
    engine::HeadlessEngine engine;
    engine::ScriptedInput input;
};
