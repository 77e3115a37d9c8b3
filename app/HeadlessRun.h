#pragma once
// The headless play path of the dichroma executable: a fresh engine, the first scene (the intro
// unless one is named),
// N frames of 1/60 s, then a clean quit (settings saved) and a one-line summary on stdout:
//
//   headless: 120 frames, 2.000 s, scene "Main"
//
// Returns the process exit code: 0 after the run, 2 for an unknown scene (message on stderr).
#include <string>

struct HeadlessRunOptions {
  int frames = 60;
  std::string scene;  // empty: the intro, as the windowed game starts (when the content has one)
};

int RunHeadless(const HeadlessRunOptions& options);
