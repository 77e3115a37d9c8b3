#pragma once
// InputScript: the text form of a replayable run's inputs, one action per line:
//
//   # comment (a '#' anywhere starts one; blank lines are skipped)
//   0    jump+      press and hold jump in frame 0 (the run's first frame)
//   12   jump-      release jump
//   40   switch     tap the switch control
//   90   pause      95 resume
//
// Frames count 1/60 s frames from the run's first frame. Frames never go back: a line whose frame
// is before the previous line's is an error, as are unknown actions, missing or extra words and
// frames that are not whole numbers from 0 up to kMaxFrame.
//
//   InputScript script;
//   std::string error;
//   if (!InputScript::Parse(text, script, error)) ...   // error: "line 3: unknown action 'jmup'"
//   if (!InputScript::LoadFile(path, script, error)) ... // error: "FILE: line 3: ..." or "FILE: cannot read"
//   script.Text()                                        // "12 jump+\n20 jump-\n": what Parse reads back
#include <string>
#include <string_view>
#include <vector>

class InputScript {
public:
    enum class ActionEnum { JumpPress, JumpRelease, Switch, Pause, Resume };
    struct Entry {
        int frame = 0;
        ActionEnum action = ActionEnum::JumpPress;
        int line = 0;
    };
    static constexpr int kMaxFrame = 100'000'000;

    static bool Parse(std::string_view text, InputScript& script, std::string& error);
    static bool LoadFile(const std::string& path, InputScript& script, std::string& error);
    static const char* ActionName(ActionEnum action);
    std::string Text() const;

    std::vector<Entry> entries;  // in frame order
};
