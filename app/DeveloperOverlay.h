#pragma once
// DeveloperOverlay: the frame statistics over the game, shown and hidden with F3, in the window
// and in scripted runs with a display or --offscreen (so a `shot` can show it). Frame rate and
// frame time are averaged over half-second windows of real time, the same rule as the in-game
// frame-rate text, so the figures can be read rather than flickering every frame. Draw calls and
// triangles are those of the frame drawn before.
//
//   DeveloperOverlay::Install();   // after DebugGui::Open; adds it to the frame loop
//   DeveloperOverlay::Remove();
class DeveloperOverlay {
 public:
  static constexpr float kUpdateInterval = 0.5f;  // real seconds per averaged figure

  static void Install();
  static void Remove();
  static bool visible();
};
