#pragma once
// The scripted run of the dichroma executable: the whole program, menus included, driven by a
// script of timed commands (engine/platform/RunScript.h) instead of a person.
//
//   dichroma --script FILE [--headless | --offscreen WxH] [--data-dir DIR]
//            [--scene NAME | --level NAME] [--events] [--max-seconds S]
//
// Frames last 1/60 s in every mode, so a run is the same on every machine. --headless draws
// nothing; --offscreen WxH draws with a real GL context and no display (SDL's offscreen driver on
// Mesa), which `shot` needs; with neither, the run plays in a window (a display is needed). The
// script's devices are the only ones: a scripted keyboard, one virtual controller and touches.
// With --events, stdout carries one JSON object per line (engine/platform/RunEvents.h) and nothing
// else; messages go to stderr.
//
// Exit codes: 0 when the script ended (the program then quits as a player's would, which saves);
// 1 when a `wait` timed out, --max-seconds passed, no level run began for a `play` within 30 s, a `click` found no such button, a `shot` could
// not be written, the program quit itself before the script's end, or no window could be opened;
// 2 for a bad script (the line number and what is wrong), a `play` file that cannot be read, or
// an unknown scene or level.
#include <string>

struct ScriptRunOptions {
  std::string script;
  bool headless = false;
  std::string offscreen;  // "WxH"; empty: not offscreen
  std::string scene;      // a scene to open first instead of the intro
  std::string level;      // a level to open first, through the scene flow
  bool events = false;
  double maxSeconds = 0;  // of program time; 0: no limit
};

int RunScripted(const ScriptRunOptions& options);
