#pragma once
// LevelSimulation: plays one level headless from an input script and reports what happened, for
// `dichroma simulate`, the shipped levels' solution checks and tests.
//
//   LevelSimulation::Options options;
//   options.sceneName = "Level-0-2";        // a level scene (LevelSceneSource decides the map)
//   options.script = script;                // InputScript
//   options.maxSeconds = 600;               // of level clock
//   LevelSimulation::Result r;
//   std::string error;
//   if (!LevelSimulation::Run(options, r, error)) ...   // the level could not be loaded
//
// The run: a fresh headless engine (frames of 1/60 s, physics steps of the project's fixed step),
// physics settings from <resource root>/project.json, the level scene loaded by name, the game's
// managers (GameControlsManager, TimeManager) and the player (PlayerFactory) at the level's start
// in its start colour, Playing from frame 0. Script actions of frame n are fed to the input back end
// before frame n runs (jump: Space held, switch: a LeftArrow tap, pause and resume: the time
// manager's pause).
// A deadly contact respawns the player at the last checkpoint passed (its centre, its colour) or
// ends the run dead; the player's centre inside the finish area ends it finished; otherwise the run
// ends after maxSeconds of level clock, or maxSeconds of frames after the script's last action
// (a pause never resumed), as a timeout. Coins, crystals and the extra star are picked
// when the player's centre comes within kPickupRadius of them.
// Events carry the frame (0-based, the frame they happened in), the physics step count so far,
// the level clock and the player's position (feet).
#include <string>
#include <vector>

#include "game/util/InputScript.h"

class LevelSimulation {
public:
    static constexpr float kPickupRadius = 0.6f;  // world units, centre to centre

    struct Options {
        std::string sceneName;
        InputScript script;
        float maxSeconds = 600.0f;
    };
    struct Event {
        std::string event;  // "death", "respawn", "checkpoint", "pickup", "jump", "switch", "finish"
        std::string kind;   // pickups: "coin", "crystal", "extraStar"; jumps: "ground" or "air"; switch: colour
        int frame = 0;
        int step = 0;
        float time = 0;
        float x = 0, y = 0;
    };
    struct Result {
        std::string level;
        bool finished = false, dead = false, timeout = false;
        float time = 0;
        int scoreMs = 0;
        int frames = 0, physicsSteps = 0;
        int deaths = 0, respawns = 0;
        float progress = 0;
        int coinsPicked = 0, coinsTotal = 0;
        int crystalsPicked = 0, crystalsTotal = 0;
        bool extraStar = false;
        bool colorSwitchUsed = false;
        std::vector<Event> events;
    };

    static bool Run(const Options& options, Result& result, std::string& error);
    // Whole milliseconds of a time in seconds, halves to even.
    static int ScoreForTime(float time);
};
