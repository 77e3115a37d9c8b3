#pragma once
// LevelBot: searches for an input script that finishes a level, for `dichroma simulate --bot`
// and for level designers who want a first solution to tidy by hand.
//
//   LevelBot::Options options;
//   options.sceneName = "Level-0-3";           // as for LevelSimulation (world/level optional)
//   options.budgetSeconds = 120;               // wall-clock time the search may take
//   options.start = script;                    // optional: keep this start, search for the rest
//   options.onProgress = [](const LevelBot::Progress& p) { ... };   // about once a second, and at the end
//   LevelBot::Result r;
//   std::string error;
//   if (!LevelBot::Search(options, r, error)) ...   // the level cannot be played at all
//   r.found      a script that finishes (r.script), else the one that got furthest
//   r.run        the full run of r.script (LevelSimulation's result, checkpoints respawning as in play)
//
// Every run of the search starts from the progress saved when it began (a finished run saves its
// result; the save file is put back before the next run and at the end), so pickups hidden by an
// earned objective or boosts shown by one are as in a fresh replay.
//
// How it searches. Runs are deterministic, so a script is judged by replaying it from frame 0 (no
// state is copied). While searching, a run ends at the first deadly contact, even after a
// checkpoint, or once the character is stuck at a wall for kStallSeconds. The script's score is how
// far right the character touched ground (in half units; then the script made first): a jump that
// lands on the next platform and dies there beats one that falls further into the gap, and a jump
// from the ledge beats a drop off it and an air jump to the same place. Best-first: the script
// that got furthest is taken and extended with one more move, tried at every kFrameStep-th frame
// of the kWindowFrames before its failure (the death, or the last frame it moved before getting
// stuck), after the script's last move, earliest first; each move is one of:
//   a tap jump (held kTapHoldFrames), a full jump (held kFullHoldFrames), a double jump (two full
//   jumps kDoubleJumpGapFrames apart), a colour switch.
// A new script is kept only when it gets further right than the one it extends (or finishes), and
// only once per outcome (failure frame and places), so the frontier stays small. The first script
// whose run reaches the finish is the answer, once every move it can do without is dropped (last
// move first, each drop kept only if the run still finishes). With collectPickups each pickup
// counts as kPickupWorth units of progress, so detours to them are kept; it finds a line through
// the pickups it can reach from its path, not a proof that one is out of reach. Its moves are tried
// at every kFrameStep-th frame after the script's last move, not only in the last kWindowFrames,
// so it is slower, and a finish does not end the search: it goes on (within the budget) until a
// finish has every coin and crystal, then gives the finish with the most pickups (then the fastest).
#include <functional>
#include <string>

#include "game/util/InputScript.h"
#include "game/util/LevelSimulation.h"

class LevelBot {
public:
    static constexpr int kWindowFrames = 54;
    static constexpr int kFrameStep = 3;
    static constexpr int kTapHoldFrames = 3;
    static constexpr int kFullHoldFrames = 8;
    static constexpr int kDoubleJumpGapFrames = 24;
    static constexpr float kStallSeconds = 0.5f;
    static constexpr float kPickupWorth = 30.0f;  // collectPickups: world units of progress per pickup

    struct Progress {
        int runs = 0;
        float bestProgress = 0;  // 0..1, as LevelSimulation's progress
        double elapsedSeconds = 0;
    };
    struct Options {
        std::string sceneName;
        int worldNum = -1, levelNum = -1;
        double budgetSeconds = 60;
        // Search runs the search may make (0: no limit); with budgetSeconds, whichever ends first.
        // A run budget gives the same answer on any machine.
        int maxRuns = 0;
        float maxSeconds = 600;  // level clock of one run
        // Also go for the coins, crystals and extra star: each picked counts as kPickupWorth units
        // further right, and simplifying keeps every pickup.
        bool collectPickups = false;
        // Never switch colour: the search for the no-colour-switch objective (the level's locks
        // must already be open in the progress the runs start from).
        bool noSwitch = false;
        // A script to start from: the search only adds moves after its last press, and keeps it.
        InputScript start;
        std::function<void(const Progress&)> onProgress;
    };
    struct Result {
        bool found = false;
        InputScript script;
        LevelSimulation::Result run;
        Progress progress;
    };

    // False only when the level cannot be run (error says why); a search that runs out of budget
    // returns true with found = false.
    static bool Search(const Options& options, Result& result, std::string& error);
};
