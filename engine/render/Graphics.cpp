/*
 * Draws full-screen passes from one texture into another or onto the screen. Blit picks a program,
 * through the ImageEffectShader cache unless the caller passes one, binds the target, sets the
 * uniforms and textures and draws a single triangle. The programs and the vertex array belong to
 * the current GL context, so OnContextLost drops both and later calls make them anew.
 */
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Made by the first blit. A core profile context refuses to draw without a bound vertex array,
// even an empty one.
GLuint g_vao = 0;

// The transparent std::less<> allows lookup by string_view without building a string. A null entry
// marks a program that failed.
std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Programs() {
  static std::map<std::string, std::unique_ptr<Shader>, std::less<>> programs;
  return programs;
}

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

Shader* Graphics::ImageEffectShader(std::string_view fragmentName) {
  auto& programs = Programs();
  if (auto it = programs.find(fragmentName); it != programs.end()) return it->second.get();
  const std::string dir = Resources::ProgramRoot() + "/shaders/";
  std::string vertex, fragment, error;
  std::unique_ptr<Shader> shader;
  const std::string fragmentPath = dir + std::string(fragmentName) + ".frag";
  if (!ReadText(dir + "blit.vert", vertex) || !ReadText(fragmentPath, fragment)) {
    Log::Error("Image effect shader '{}': cannot read {}blit.vert / {}", fragmentName, dir, fragmentPath);
  } else {
    shader = Shader::FromSource(std::string(fragmentName), vertex, fragment, error);
    if (!shader) Log::Error("Image effect shader '{}': {}", fragmentName, error);
  }
  // A failed program is remembered as missing, so its error is logged once.
  Shader* raw = shader.get();
  programs.emplace(std::string(fragmentName), std::move(shader));
  return raw;
}

// Pointers handed out by ImageEffectShader dangle after this. Failed programs are forgotten too,
// so they get another try.
void Graphics::OnContextLost() {
  Programs().clear();
  g_vao = 0;
}

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, const Material* material, Shader* shader) {
  if (!Renderer::gpuAvailable()) return;
  // An explicit shader wins over the material's, though the material still supplies its values and
  // textures.
  if (!shader) shader = material ? ImageEffectShader(material->shaderName) : ImageEffectShader("blit");
  if (!shader) return;
  RenderTexture::SetActive(destination);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  shader->Use();
  shader->ApplyGlobals();
  if (material)
    for (const auto& [name, value] : material->values()) shader->Set(name, value);
  const int unit = Texture::BindForDraw(*shader, material, 0);
  if (source) {
    const int loc = shader->Location("_MainTex");
    // The location is -1 when the program does not use _MainTex; the texture is then not bound.
    if (loc >= 0) {
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, source->NativeHandle());
      glUniform1i(loc, unit);
      glActiveTexture(GL_TEXTURE0);
    }
    const float w = static_cast<float>(source->width()), h = static_cast<float>(source->height());
    // A 200x100 source gives (0.005, 0.01, 200, 100).
    shader->Set("_MainTex_TexelSize", Vector4{1.0f / w, 1.0f / h, w, h});
  }
  if (!g_vao) glGenVertexArrays(1, &g_vao);
  glBindVertexArray(g_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth clears obey this mask, so it is turned back on. Depth test, culling and blending stay
  // off, and later drawing must set what it needs.
  glDepthMask(GL_TRUE);
  Renderer::Instance().CountDrawCall();
}

}  // namespace engine
