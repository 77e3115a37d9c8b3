#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {
// Bumped when a context goes away, so handles made in an older context are never used or deleted.
uint32_t g_contextGeneration = 1;

// Never destroyed: textures held in other statics (the temporary pool) unregister themselves from it
// at exit, whatever the order of static destruction.
std::map<std::string, Texture*, std::less<>>& Globals() {
  static auto* globals = new std::map<std::string, Texture*, std::less<>>();
  return *globals;
}
}  // namespace

Texture::~Texture() {
  for (auto& [name, texture] : Globals())
    if (texture == this) texture = nullptr;
  if (HandleIsCurrent() && Renderer::gpuAvailable()) {
    const GLuint id = _handle;
    glDeleteTextures(1, &id);
  }
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  auto texture = std::make_shared<Texture>();
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture: {}x{} pixels need {} bytes, got {}; using a white pixel", width, height,
               static_cast<long long>(width) * height * 4, rgba.size());
    width = height = 1;
    rgba.assign(4, 255);
  }
  texture->_width = width;
  texture->_height = height;
  texture->_pixels = std::move(rgba);
  return texture;
}

bool Texture::HandleIsCurrent() const { return _handle != 0 && _generation == g_contextGeneration; }

void Texture::AdoptHandle(uint32_t handle) {
  _handle = handle;
  _generation = g_contextGeneration;
}

void Texture::ApplySampling() {
  const GLint filter = filterMode == TextureFilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

uint32_t Texture::NativeHandle() {
  if (!Renderer::gpuAvailable()) return 0;
  if (HandleIsCurrent()) return _handle;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  ApplySampling();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // GL rows run bottom to top; the pixels are kept top row first, so uv (0, 0) is the bottom left
  // of the picture as with render textures.
  std::vector<uint8_t> flipped(_pixels.size());
  const size_t row = static_cast<size_t>(_width) * 4;
  for (int y = 0; y < _height; ++y)
    std::copy_n(_pixels.data() + static_cast<size_t>(_height - 1 - y) * row, row,
                flipped.data() + static_cast<size_t>(y) * row);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  AdoptHandle(id);
  return id;
}

void Texture::SetGlobal(std::string_view name, Texture* texture) {
  auto& g = Globals();
  // Names stay in the table once set (a null entry is skipped), so a per-frame reset allocates nothing.
  if (auto it = g.find(name); it != g.end())
    it->second = texture;
  else if (texture)
    g.emplace(std::string(name), texture);
}

Texture* Texture::GetGlobal(std::string_view name) {
  auto& g = Globals();
  auto it = g.find(name);
  return it == g.end() ? nullptr : it->second;
}

void Texture::ClearGlobals() { Globals().clear(); }

int Texture::BindForDraw(Shader& shader, const Material* material, int unit) {
  auto bind = [&](const std::string& name, Texture& texture) {
    const int loc = shader.Location(name);
    if (loc < 0) return;
    const uint32_t id = texture.NativeHandle();
    if (!id) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);
    glUniform1i(loc, unit);
    ++unit;
  };
  if (material)
    for (const auto& [name, texture] : material->textures()) bind(name, *texture);
  for (const auto& [name, texture] : Globals())
    if (texture && (!material || !material->GetTexture(name))) bind(name, *texture);
  glActiveTexture(GL_TEXTURE0);
  return unit;
}

void Texture::OnContextLost() { ++g_contextGeneration; }
uint32_t Texture::contextGeneration() { return g_contextGeneration; }

}  // namespace engine
