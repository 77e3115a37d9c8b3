/*
 * Wraps a colour texture, an optional depth texture and their framebuffer, tracks which target is
 * bound, and lends out pooled textures by size and format. The GL objects appear lazily: the
 * handle getters and SetActive go through Create, while Release and Resize only drop them.
 * SetActive records g_active, which Create reads to restore the binding it disturbs. Borrowers of
 * a temporary hand it back with ReleaseTemporary, and CollectTemporaries later frees the ones left
 * idle.
 */
#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

int g_created = 0;
RenderTexture* g_active = nullptr;

struct PooledTexture {
  // Held by pointer, so the address given to a borrower stays valid when the vector grows or
  // erases other entries.
  std::unique_ptr<RenderTexture> texture;
  bool inUse = false;
  int lastUsedFrame = 0;
};

std::vector<PooledTexture>& Pool() {
  static std::vector<PooledTexture> pool;
  return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : _depthBits(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)), _format(format) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

RenderTexture::~RenderTexture() {
  // Cleared first, so Release does not go through SetActive for an object being destroyed.
  if (g_active == this) g_active = nullptr;
  Release();
}

bool RenderTexture::Create() {
  if (!Renderer::gpuAvailable()) return false;
  if (HandleIsCurrent()) return true;
  // A refused framebuffer is not tried again until Release, which Resize also calls, clears the
  // flag; otherwise each use would log the error anew.
  if (_failed) return false;
  // Without a current handle, names still held here are stale. They are zeroed, not deleted, since
  // a delete could hit newer objects with the same numbers.
  _depthTexture = 0;
  _framebuffer = 0;
  GLuint color = 0, depth = 0, fbo = 0;
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  ApplySampling();
  if (_format == RenderTextureFormat::ARGBHalf)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, _width, _height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (_depthBits > 0) {
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The type pairs that GLES 3.0 accepts too: 16 bits as shorts, 24 bits as ints.
    if (_depthBits == 16)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, _width, _height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                   nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _width, _height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  if (depth) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Back to whatever was bound before, so making a texture mid-frame leaves the current target alone.
  glBindFramebuffer(GL_FRAMEBUFFER, g_active && g_active != this ? g_active->_framebuffer : 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("RenderTexture '{}' {}x{}: the framebuffer is incomplete (status 0x{:x})", name, _width, _height,
               status);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
    _failed = true;
    return false;
  }
  // The members are filled in only after the completeness check, so a failed attempt leaves no
  // deleted names in them.
  AdoptHandle(color);
  _depthTexture = depth;
  _framebuffer = fbo;
  ++g_created;
  return true;
}

void RenderTexture::Release() {
  if (HandleIsCurrent() && Renderer::gpuAvailable()) {
    // Bind the screen before deleting, so g_active does not point at a target without a
    // framebuffer.
    if (g_active == this) SetActive(nullptr);
    const GLuint fbo = _framebuffer, color = _handle, depth = _depthTexture;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
  }
  _handle = 0;
  _depthTexture = 0;
  _framebuffer = 0;
  _failed = false;
}

void RenderTexture::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == _width && height == _height) return;
  Release();
  _width = width;
  _height = height;
}

uint32_t RenderTexture::NativeHandle() { return Create() ? _handle : 0; }
uint32_t RenderTexture::depthHandle() { return Create() ? _depthTexture : 0; }
uint32_t RenderTexture::framebuffer() { return Create() ? _framebuffer : 0; }

void RenderTexture::SetActive(RenderTexture* target) {
  // Headless, the target is only recorded, so that active() still reports it.
  if (!Renderer::gpuAvailable()) {
    g_active = target;
    return;
  }
  // A target that cannot be created falls back to the screen, and active() then returns nullptr.
  if (target && !target->Create()) target = nullptr;
  g_active = target;
  if (target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    glViewport(0, 0, target->_width, target->_height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Renderer::framebufferWidth(), Renderer::framebufferHeight());
  }
}

RenderTexture* RenderTexture::active() { return g_active; }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Must round as the constructor does: asking for 8 bits stores 16, so comparing against a raw 8
  // would not match and each call would add another texture.
  const int depth = depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24);
  auto& pool = Pool();
  for (PooledTexture& p : pool) {
    RenderTexture& t = *p.texture;
    if (p.inUse || t.width() != width || t.height() != height || t.depthBits() != depth || t.format() != format)
      continue;
    p.inUse = true;
    p.lastUsedFrame = Time::frameCount();
    return &t;
  }
  PooledTexture entry;
  entry.texture = std::make_unique<RenderTexture>(width, height, depth, format);
  entry.texture->name = "TempBuffer";
  entry.inUse = true;
  entry.lastUsedFrame = Time::frameCount();
  pool.push_back(std::move(entry));
  return pool.back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (!texture) return;
  for (PooledTexture& p : Pool())
    if (p.texture.get() == texture) {
      p.inUse = false;
      // The idle time counts from the return, not from the borrowing.
      p.lastUsedFrame = Time::frameCount();
      return;
    }
  Log::Warning("RenderTexture::ReleaseTemporary: '{}' did not come from GetTemporary", texture->name);
}

void RenderTexture::CollectTemporaries() {
  auto& pool = Pool();
  const int now = Time::frameCount();
  pool.erase(std::remove_if(pool.begin(), pool.end(),
                            [now](const PooledTexture& p) {
                              // Returned in frame 100, a texture survives through frame 130 and
                              // can go in frame 131. Textures in use stay, however long they are
                              // held.
                              return !p.inUse && now - p.lastUsedFrame > kTemporaryFramesToLive;
                            }),
             pool.end());
}

int RenderTexture::temporaryPoolSize() { return static_cast<int>(Pool().size()); }

int RenderTexture::temporariesInUse() {
  int n = 0;
  for (const PooledTexture& p : Pool()) n += p.inUse ? 1 : 0;
  return n;
}

void RenderTexture::OnContextLost() {
  g_active = nullptr;
  // The handles die with the context: forget them before the textures are freed.
  Texture::OnContextLost();
  // Entries in use go as well, so pointers from GetTemporary are invalid after this.
  Pool().clear();
}

int RenderTexture::createdCount() { return g_created; }

}  // namespace engine
