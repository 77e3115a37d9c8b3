#pragma once
// DeveloperOverlay: the frame statistics over the windowed game, shown and hidden with F3.
// Frame rate and frame time are averaged over half-second windows (the same rule as the in-game
// frame-rate text), so the figures are readable rather than flickering every frame.
//
//   DeveloperOverlay overlay;
//   overlay.Toggle();                               // on F3
//   overlay.Update(cpuMilliseconds, allocations);   // after RunFrame, inside the DebugGui frame
#include <string>

class DeveloperOverlay {
 public:
  static constexpr float kUpdateInterval = 0.5f;  // seconds of real time per averaged figure

  // cpuMilliseconds: this frame's engine time; allocations: heap allocations of the frame, or -1
  // when they are not counted.
  void Update(double cpuMilliseconds, long allocations);
  // F3 was pressed (the window's key event: the per-frame key flags are gone after RunFrame).
  void Toggle() { _visible = !_visible; }
  bool visible() const { return _visible; }

 private:
  bool _visible = false;
  float _accum = 0;     // real seconds in the present window
  double _cpuAccum = 0; // engine milliseconds in the present window
  int _frames = 0;
  float _fps = 0;
  double _cpuMs = 0;
  std::string _lines;   // the text shown, rebuilt once per window
};
