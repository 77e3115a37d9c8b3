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
// there and the run goes on), or as a timeout after maxSeconds of level clock, or once the clock
// has stood still for maxSeconds of frames after the script's last action (a pause never
// resumed). Then the program quits as the game does, which writes the progress (a death's
// partial progress included) to the save file (unless quitWhenDone is off).
// Search tools can end it sooner: at the first deadly contact (endAtFirstDeath) or once the
// character is stuck (stallSeconds).
// `time` and `progress` are read when the outcome is decided, in the physics step of the finish
// or the death, as the run reads them for its result (progress: (x − start) ÷ (finish − start),
// not clamped, 1 once finished); at a timeout, at the end of the last frame. Totals of coins and
// crystals are the level's; what was picked is counted from the pickups' own events.
// Events carry the frame (0-based, the frame they happened in), the physics step count so far,
// the level clock and the player's position (feet). afterFrame, when set, is called after every
// frame with its number (benchmarks measure there).
#include <functional>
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
        // For search tools (the bot): the first deadly contact ends the run even when a checkpoint
        // would respawn the character, and a character that has not moved right by kStallDistance
        // for stallSeconds of level clock (stuck at a wall) ends it as stalled. 0: never.
        bool endAtFirstDeath = false;
        float stallSeconds = 0;
        // Called after every frame of the run (0-based frame number) while the scenes are loaded,
        // for tests that watch the level's objects and benchmarks that measure frames; empty:
        // nothing.
        std::function<void(int frame)> afterFrame;
        // When the run is over the program quits as the game does (OnApplicationQuit: the
        // progress is saved). Off: the run just ends (search tools replaying many runs).
        bool quitWhenDone = true;
    };
    static constexpr float kStallDistance = 0.05f;  // world units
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
        bool stalled = false;  // ended by Options::stallSeconds (timeout is set too)
        int stallFrame = 0;    // stalled: the last frame in which the character still moved right
        float time = 0;
        int scoreMs = 0;
        int frames = 0, physicsSteps = 0;
        int deaths = 0, respawns = 0;
        float progress = 0;
        float endX = 0, endY = 0;
        float furthestGroundedX = 0;  // the furthest right the character stood on (or touched) a surface  // where the character's feet were when the run ended (at a death: where it died)
        int coinsPicked = 0, coinsTotal = 0;
        int crystalsPicked = 0, crystalsTotal = 0;
        bool extraStar = false;
        // Coins, crystals and the extra star shown in this run (hidden ones, whose objective the
        // progress holds or that are not offered yet, do not count): what a run can still pick.
        int pickupsShown = 0;
        bool colorSwitchUsed = false;
        std::vector<Event> events;
    };

    static bool Run(const Options& options, Result& result, std::string& error);
    // Whole milliseconds of a time in seconds, halves to even (the run's own score rule).
    static int ScoreForTime(float time);
};
