#pragma once
// ScreenCapture: saves the drawn frame as a PNG at the end of the frame (after the cameras, the
// interface and the overlays were drawn), for screenshot and trailer tools.
//
//   ScreenCapture::Request("/data/ScreenshotFolder/0007 shot.png", 2);  // this frame, 2x size
//   ScreenCapture::lastRequestedPath();   // the latest request (tools and tests read it)
//   ScreenCapture::savedCount();          // files written since the runtime was reset
//
// The caller chooses a safe path; the folder must exist. `superSize` (1 or more) multiplies the
// saved image's width and height, each pixel repeated, since the frame is drawn only once. Without
// a GPU (headless) nothing was drawn and nothing is written; the request is still remembered.
// A later request in the same frame replaces the earlier one. A failed write logs an error.
#include <string>

namespace engine {

class ScreenCapture {
 public:
  static constexpr int kMaxSuperSize = 8;  // larger factors are clamped: 8x of 4K is already 1 GB

  static void Request(const std::string& path, int superSize = 1);
  static const std::string& lastRequestedPath();
  static int savedCount();
};

}  // namespace engine
