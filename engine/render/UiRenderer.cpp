/*
 * Builds the frame's interface geometry on the CPU, streams it into one vertex buffer and issues a
 * draw call for each batch. Draw creates the vertex array, the buffer and a white texture the
 * first time there is something to draw; Bind uploads a UiTexture when the version on the GPU is
 * not its current one. The GL state of each image lives in the gpu fields of its UiTexture, which
 * Upload and DeleteTexture keep up to date. ReleaseGpu sets all handles back to zero, so a later
 * Draw starts afresh.
 */
#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

void DeleteTexture(UiTexture& t) {
  if (t.gpuHandle != 0 && Renderer::gpuAvailable()) {
    const GLuint id = t.gpuHandle;
    glDeleteTextures(1, &id);
  }
  // Cleared even when there is no GPU to delete from: a zero handle is what makes Bind upload the
  // texture again.
  t.gpuHandle = 0;
  t.gpuVersion = 0;
}

void Upload(UiTexture& t) {
  const bool fresh = t.gpuHandle == 0;
  if (fresh) {
    GLuint id = 0;
    glGenTextures(1, &id);
    t.gpuHandle = id;
  }
  glBindTexture(GL_TEXTURE_2D, t.gpuHandle);
  // Rows are packed without padding. With GL's default alignment of 4, a 13 pixel wide Alpha8 row
  // would be read as 16 bytes and the picture would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = t.format() == UiTextureFormat::Alpha8;
  const GLenum format = alpha ? GL_RED : GL_RGBA;
  // Storage is specified anew only for a new handle or a changed size; an edit at the same size
  // just replaces the pixels.
  if (fresh || t.gpuWidth != t.width() || t.gpuHeight != t.height()) {
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, format, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (alpha) {
      // Coverage into alpha, white colour: text takes its colour from the vertices.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), format, GL_UNSIGNED_BYTE, t.pixels().data());
  }
  t.gpuWidth = t.width();
  t.gpuHeight = t.height();
  t.gpuVersion = t.version();
}

}  // namespace

UiRenderer& UiRenderer::Instance() {
  static UiRenderer renderer;
  return renderer;
}

bool UiRenderer::Bind(UiTexture* texture) {
  if (texture == nullptr) {
    glBindTexture(GL_TEXTURE_2D, _white);
    return true;
  }
  if (texture->gpuHandle == 0 || texture->gpuVersion != texture->version()) Upload(*texture);
  glBindTexture(GL_TEXTURE_2D, texture->gpuHandle);
  return true;
}

void UiRenderer::Draw(int width, int height) {
  _drawCalls = 0;
  _triangles = 0;
  // The counters are zeroed before the early returns below, so a pass that draws nothing reports
  // zero.
  _list.Build(static_cast<float>(width), static_cast<float>(height));
  if (_list.batches().empty()) return;
  Shader* shader = Shader::Find("ui");
  if (shader == nullptr) return;
  // Set before the first Bind below, so the hook is in place by the time this pass uploads a
  // texture.
  UiTexture::releaseGpu = &DeleteTexture;
  if (_vao == 0) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glDisableVertexAttribArray(1);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  const size_t bytes = _list.vertices().size() * sizeof(UiVertex);
  // Re-specifying the storage every frame orphans the old one, so the driver need not wait for
  // last frame's draws; it grows to twice the need when too small.
  if (bytes > _bufferBytes) _bufferBytes = bytes * 2;
  // A frame needing 10,000 bytes allocates 20,000, and a later one needing 15,000 keeps that size.
  // The size does not shrink until ReleaseGpu.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferBytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _list.vertices().data());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that the target keeps its coverage: 0.5 over an opaque pixel
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader->Use();
  shader->Set("u_screenSize", Vector2{static_cast<float>(width), static_cast<float>(height)});
  shader->Set("u_texture", 0);
  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : _list.batches()) {
    if (batch.vertexCount == 0 || !Bind(batch.texture)) continue;
    glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
    ++_drawCalls;
    _triangles += batch.vertexCount / 3;
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_BLEND);
  // Depth writes must come back on, since glClear leaves the depth buffer untouched while the mask
  // is false.
  glDepthMask(GL_TRUE);
}

void UiRenderer::ReleaseGpu() {
  UiRenderer& r = Instance();
  ForEachUiTexture(&DeleteTexture);
  if (Renderer::gpuAvailable()) {
    if (r._white) glDeleteTextures(1, &r._white);
    if (r._vbo) glDeleteBuffers(1, &r._vbo);
    if (r._vao) glDeleteVertexArrays(1, &r._vao);
  }
  r._white = r._vbo = r._vao = 0;
  r._bufferBytes = 0;
}

}  // namespace engine
