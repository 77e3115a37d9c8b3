/*
 * Keeps one pending screenshot request in a frame system and serves it in EndOfFrame, where the
 * default framebuffer is read back, enlarged if asked and written as a PNG. Request only stores
 * the path and the factor, so it costs nothing until the frame ends. The path is dropped after
 * that single attempt, successful or not, while the last requested path stays until a reset.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

class CaptureSystem : public EngineSystem {
 public:
  std::string pending;
  int superSize = 1;
  std::string last;
  int saved = 0;

  void EndOfFrame() override {
    if (pending.empty()) return;
    std::vector<uint8_t> pixels;
    if (Renderer::ReadPixels(pixels)) {
      int w = Renderer::framebufferWidth(), h = Renderer::framebufferHeight();
      if (superSize > 1) {
        std::vector<uint8_t> large(static_cast<size_t>(w) * superSize * h * superSize * 4);
        const int lw = w * superSize;
        // Integer division maps each output pixel back to its source. With w = 4 and superSize =
        // 2, output (5, 3) reads source (2, 1): pixel 1 * 4 + 2 = 6, byte 24.
        for (int y = 0; y < h * superSize; ++y)
          for (int x = 0; x < lw; ++x)
            std::copy_n(&pixels[(static_cast<size_t>(y / superSize) * w + x / superSize) * 4], 4,
                        &large[(static_cast<size_t>(y) * lw + x) * 4]);
        pixels.swap(large);
        w = lw;
        h *= superSize;
      }
      std::string error;
      if (Renderer::WritePng(pending, w, h, pixels, error)) ++saved;
      else Log::Error("Screenshot '{}' was not saved: {}", pending, error);
    }
    pending.clear();
  }
  void OnReset() override {
    pending.clear();
    last.clear();
    saved = 0;
  }
};

CaptureSystem& System() {
  static CaptureSystem system;
  Systems::Add(&system);  // ignored once added
  return system;
}
// Registered at start-up so that a runtime reset clears what a previous run asked for.
const bool g_registered = (System(), true);

}  // namespace

void ScreenCapture::Request(const std::string& path, int superSize) {
  CaptureSystem& s = System();
  s.pending = path;
  s.last = path;
  s.superSize = std::clamp(superSize, 1, kMaxSuperSize);
}

const std::string& ScreenCapture::lastRequestedPath() { return System().last; }
int ScreenCapture::savedCount() { return System().saved; }

}  // namespace engine
