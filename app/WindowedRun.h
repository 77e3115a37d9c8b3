#pragma once
// The windowed play path of the dichroma executable: opens the window, loads the first scene and
// runs frames until the window closes. Falls back to a clear message (exit 1) when no window can be
// opened, for example on a machine without a display.
#include <string>

struct WindowedRunOptions {
  std::string scene;  // a scene to open directly; empty: a level through the scene flow
  std::string level;  // that level's scene name; empty: the first level of the first world
  bool fullscreen = false;
  int frames = 0;  // 0: until the window closes
  bool stats = false;  // print the frame statistics (engine/render/FrameStats.h) at the end
};

int RunWindowed(const WindowedRunOptions& options);
