#pragma once
// RunScript: the text of a scripted whole-program run (`dichroma --script FILE`), one command
// per line:
//
//   # the first start: the intro opens the first level, which is played to the end
//   0    wait scene LevelT-0-0 10            # the script clock stops until that scene is active
//   +0   play content/levels/LevelT-0-0.inputs
//   +30  key Escape tap
//   +1   pad a down                          # a virtual controller is plugged in on first use
//   +5   pad a up
//   +1   touch 0.5 0.25 tap                  # fractions of the screen, y down
//   +60  click StartButton                   # the first active button named StartButton
//   +1   click LevelButton 3                 # the fourth (from 0)
//   +1   shot picture.png
//   +1   quit
//
// FRAME is a frame number of the script clock (frames of 1/60 s from program start, standing
// still while a `wait` or a `play` holds the script) or +N, N frames after the previous line's.
// Frames never go back. '#' starts a comment; blank lines are skipped. Commands:
//   key NAME down|up|tap      SDL key names, any letter case: Space, Return, Escape, Up, Down,
//                             Left, Right, A..Z, 0..9, F1..F12, Tab, Backspace, "Left Ctrl",
//                             "Right Shift" (a name of several words is written as it stands);
//                             the engine's own names (UpArrow, LeftControl) are taken too
//   pad BUTTON down|up|tap    SDL controller button names: a b x y back guide start leftstick
//                             rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright
//                             misc1 paddle1..paddle4
//   touch X Y down|up|tap     X, Y from 0 to 1
//   click NAME [N]            NAME is one word; N from 0
//   wait scene NAME [SECONDS] SECONDS above 0, default 30
//   play FILE                 a level input script (game/util/InputScript.h)
//   shot FILE.png             the rest of the line is the file
//   quit
//
//   RunScript script;
//   std::string error;
//   if (!RunScript::Parse(text, script, error)) ...   // "line 3: unknown command 'jmp'"
//   if (!RunScript::LoadFile(path, script, error)) ... // "FILE: line 3: ..." or "FILE: cannot read"
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

struct RunScriptCommand {
  enum class Kind { Key, Pad, Touch, Click, WaitScene, Play, Shot, Quit };
  enum class Press { Down, Up, Tap };

  Kind kind = Kind::Quit;
  int frame = 0;  // on the script clock
  int line = 0;   // 1-based line of the script text
  Press press = Press::Tap;   // key, pad, touch
  KeyCode key = KeyCode::None;
  int button = 0;             // pad: the engine's controller button number (InputState.h)
  float x = 0, y = 0;         // touch: fractions of the screen, y down
  std::string name;           // click: object name; wait: scene name
  int index = 0;              // click: which of the buttons of that name, from 0
  float seconds = 0;          // wait: how long before it fails
  std::string path;           // play, shot
};

class RunScript {
 public:
  static constexpr float kDefaultWaitSeconds = 30.0f;
  static constexpr int kMaxFrame = 100'000'000;

  // On an error the script is left as it was.
  static bool Parse(std::string_view text, RunScript& script, std::string& error);
  static bool LoadFile(const std::string& path, RunScript& script, std::string& error);

  // SDL key names (any letter case) and the engine's own names; None when unknown.
  static KeyCode KeyFromName(std::string_view name);
  // SDL controller button names; -1 when unknown.
  static int PadButtonFromName(std::string_view name);

  std::vector<RunScriptCommand> commands;  // in frame order
};

}  // namespace engine
