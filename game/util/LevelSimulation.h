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
// physics settings from <resource root>/project.json, the game data manager (progress in the
// persistent data folder the caller chose), MainGameSetup told the world and level, then the level
// scene loaded by name; its MainLoader brings in the game scene "Main" (player, run managers,
// GameplayManager), and the real level run plays it. Script actions of frame n are fed to the input
// back end before frame n runs (jump: Space held, switch: a LeftArrow tap; pause: the HUD's pause
// button; resume: the pause menu's continue button). Continue answers only once the menu has been
// shown for more than 0.5 s of real time, so a script resumes at least 31 frames after its pause
// (an earlier resume is ignored, as in the game); play goes on 1.2 s (72 frames) after the
// resume, when the countdown ends. A game scene without a HUD or pause screen pauses and resumes
// the time manager directly.
// The run ends when GameplayManager enters Finished or Dead (a death after a checkpoint respawns
// there and the run goes on), or after maxSeconds of level clock, or maxSeconds of frames after
// the script's last action (a pause never resumed), as a timeout. Totals of coins and crystals
// are the level's; what was picked is counted from the pickups' own events.
// Events carry the frame (0-based, the frame they happened in), the physics step count so far,
// the level clock and the player's position (feet).
#include <string>
#include <vector>

#include "game/util/InputScript.h"

class LevelSimulation {
public:
    struct Options {
        std::string sceneName;
        InputScript script;
        float maxSeconds = 600.0f;
        // The world and level the game scene is told it plays; -1: where the static data has
        // sceneName.
        int worldNum = -1, levelNum = -1;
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
