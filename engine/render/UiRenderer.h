#pragma once
// UiRenderer: the renderer's interface pass. After every camera has drawn and before the screen
// overlays (so a fade covers the HUD too), it builds the UiDrawList of all visible canvases
// (engine/ui/UiDrawList.h: order, batching, geometry) and draws it from one stream vertex buffer,
// one draw call per batch, blended by alpha, without depth test. Textures (images and glyph
// atlases) are uploaded on first use and again when their pixels change.
//
//   UiRenderer::Instance().Draw(width, height);   // called by Renderer::Draw
//   UiRenderer::Instance().drawCalls(), triangles()   // of the last pass
//   UiRenderer::ReleaseGpu();                      // the GL context is about to go away
//
// Without a GPU the renderer never calls it: headless runs draw nothing.
#include <cstdint>

#include "engine/ui/UiDrawList.h"

namespace engine {

class UiRenderer {
 public:
  static UiRenderer& Instance();
  void Draw(int width, int height);
  int drawCalls() const { return _drawCalls; }
  int triangles() const { return _triangles; }
  const UiDrawList& drawList() const { return _list; }
  static void ReleaseGpu();

 private:
  bool Bind(UiTexture* texture);
  UiDrawList _list;
  uint32_t _vao = 0, _vbo = 0, _white = 0;
  size_t _bufferBytes = 0;
  int _drawCalls = 0, _triangles = 0;
};

}  // namespace engine
