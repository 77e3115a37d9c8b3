#pragma once
// InputScriptPlayer: plays the actions of an InputScript into the level run that is going on,
// through the same devices and buttons a player uses. `dichroma simulate` and scripted
// whole-game runs (`play FILE` in a --script) replay level scripts through it, so both give the
// same run from the same first frame.
//
//   InputScriptPlayer player(script);
//   for (int frame = 0; ...; ++frame) {
//       player.FeedFrame(frame, input);   // the actions of run frame `frame`, before it runs
//       engine.Step();
//   }
//
// Actions: jump+ holds Space, jump- releases it, switch taps the Left Arrow key (both through
// the input back end, so they belong to the next frame); pause presses the HUD's pause button
// (ignored while the HUD is hidden) and resume the pause menu's continue button (which answers
// only once the menu has been shown for more than 0.5 s of real time). A game scene without a HUD
// or a pause screen pauses and resumes its time manager directly.
#include <cstddef>

#include "game/util/InputScript.h"

namespace engine {
class ScriptedInput;
}

class InputScriptPlayer {
public:
    explicit InputScriptPlayer(const InputScript& script) : _script(&script) {}

    // Feeds every action of a frame up to `frame` not fed yet (frame 0: the run's first frame).
    void FeedFrame(int frame, engine::ScriptedInput& input);
    bool AllFed() const { return _next >= _script->entries.size(); }
    // The frame of the script's last action (0 for an empty script).
    int LastFrame() const { return _script->entries.empty() ? 0 : _script->entries.back().frame; }

    static void Apply(InputScript::ActionEnum action, engine::ScriptedInput& input);

private:
    const InputScript* _script;
    size_t _next = 0;
};
