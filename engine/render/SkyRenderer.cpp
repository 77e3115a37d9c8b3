/*
 * Draws the sky as one bufferless triangle with depth, culling and blending off, so it covers the
 * target without hindering later geometry. Only the depth mask is turned back on; later passes
 * must set the other states themselves.
 */
#include "engine/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
GLuint g_emptyVao = 0;  // the triangle's corners come from gl_VertexID
}

bool SkyRenderer::Draw(const Matrix4x4& viewProjection) {
  if (!Renderer::gpuAvailable()) return false;
  const std::shared_ptr<Material>& sky = RenderSettings::skybox();
  if (!sky) return false;
  Shader* shader = Shader::Find(sky->shaderName);
  if (!shader) return false;
  if (!g_emptyVao) glGenVertexArrays(1, &g_emptyVao);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  shader->Use();
  shader->ApplyGlobals();
  shader->Set("u_inverseViewProjection", viewProjection.inverse());
  // Set after the globals, so a material value wins over a global of the same name.
  for (const auto& [name, value] : sky->values()) shader->Set(name, value);
  glBindVertexArray(g_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return true;
}

void SkyRenderer::ReleaseGpu() {
  if (g_emptyVao && Renderer::gpuAvailable()) glDeleteVertexArrays(1, &g_emptyVao);
  // Forgotten even without a context, so the next Draw creates a new array.
  g_emptyVao = 0;
}

}  // namespace engine
