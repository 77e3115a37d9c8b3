#pragma once
// Renderer: the drawing step of the frame. Every frame it culls the enabled mesh renderers against
// the enabled cameras (raising visibility notifications), and, when a GL context is current, draws
// each camera in depth order: clear, opaque queue front to back, transparent queue back to front;
// then the interface (UiRenderer.h) and last the screen overlays, so fades cover the HUD.
// Without a context (headless) it is the null renderer: culling and notifications only.
//
//   Renderer::Install();                  // adds the renderer to the frame loop (idempotent)
//   Renderer::SetGpuAvailable(true);      // a window or offscreen context exists
//   Renderer::SetFramebufferSize(w, h);   // drawable size in pixels
//   Renderer::ReadPixels(pixels);         // RGBA8, top row first, after a frame was drawn
//   Renderer::Instance().RenderCamera(cam);  // draws one camera now (Camera::Render); may nest, as
//                                         // when a will-render notification draws a reflection
//   Renderer::SetInvertCulling(true);     // mirrored views: front faces wind clockwise
// A camera draws into its targetTexture (or the screen), then through its image effects
// (ImageEffect.h); CameraListener components on its object hear OnPreRender / OnPostRender.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/System.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct FrustumPlanes {
  Vector4 planes[6];  // a*x + b*y + c*z + d >= 0 inside
  bool Intersects(const Bounds& b) const;
  static FrustumPlanes FromMatrix(const Matrix4x4& viewProjection);
};

class Renderer : public EngineSystem {
 public:
  static Renderer& Instance();
  static void Install();
  static void SetGpuAvailable(bool available);
  static bool gpuAvailable();
  // A run that nobody sees (headless level simulations): components whose work only shows on
  // screen (particles, trails, shadows) skip it. Nothing in play reads that work, so a seen
  // and an unseen run of the same inputs play the same.
  static void SetUnseen(bool unseen);
  static bool unseen();
  static void SetFramebufferSize(int width, int height);
  static int framebufferWidth();
  static int framebufferHeight();
  // Reads the default framebuffer (after Draw). False without a GPU.
  static bool ReadPixels(std::vector<uint8_t>& rgba);
  // Writes RGBA8 pixels (top row first) as a PNG. False and `error` on failure.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                       std::string& error);

  int drawCallsLastFrame() const { return _drawCalls; }
  int trianglesLastFrame() const { return _triangles; }  // cameras, interface and overlays
  // Draws made outside the renderer's own passes (full-screen blits of image effects).
  void CountDrawCall(int triangles = 1) {
    ++_drawCalls;
    _triangles += triangles;
  }

  // Draws `camera` now into its target (or the screen). Nothing without a GPU; nested calls deeper
  // than kMaxCameraNesting are refused with one warning.
  static constexpr int kMaxCameraNesting = 4;
  void RenderCamera(Camera& camera);
  // Clears the bound target (render texture or screen); nothing without a GPU.
  static void Clear(bool clearDepth, bool clearColor, Color backgroundColor);
  static void SetInvertCulling(bool invert);
  static bool invertCulling();

  void Draw() override;
  void OnReset() override;

 private:
  void Cull();
  void DrawCamera(Camera& camera, class RenderTexture* target);
  void DrawOverlays();
  uint32_t _overlayVao = 0;  // empty vertex array: the overlay triangle comes from gl_VertexID
  int _drawCalls = 0;
  int _triangles = 0;
  std::vector<MeshRenderer*> _queue;  // reused every frame: no allocation once grown
  std::vector<Camera*> _cameras;
  std::vector<MeshRenderer*> _cameraQueues[kMaxCameraNesting];  // one per nesting level of RenderCamera
  int _cameraNesting = 0;
};

}  // namespace engine
