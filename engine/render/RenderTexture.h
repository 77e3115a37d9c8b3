#pragma once
// RenderTexture: an offscreen picture a camera or an image effect draws into: a colour texture and,
// optionally, a depth texture, in one framebuffer. Materials sample it like any texture (the water
// reads its reflection as "_MainTex"); shaders that need the depth sample `depthTexture()`.
//
//   auto rt = std::make_shared<RenderTexture>(w, h, 16);  // width, height, depth bits (0, 16, 24)
//   camera->targetTexture = rt;                          // the camera now draws into it
//   rt->Resize(w2, h2);                                  // drops the GL objects; remade on next use
//
//   RenderTexture* tmp = RenderTexture::GetTemporary(w, h);  // pooled: reused across frames
//   ...  RenderTexture::ReleaseTemporary(tmp);
//
//   RenderTexture::SetActive(rt.get());  // binds its framebuffer and viewport; nullptr = the screen
//
// GL objects are made on first use with a current context (Create), so a render texture can be
// made and configured headless. Depth bits below 16 are stored as 16 (the smallest GL depth
// format). `createdCount()` counts every framebuffer ever made, so tests can prove that steady
// frames make none.
//
// The temporary pool keeps textures by (width, height, depth, format); one unused for
// kTemporaryFramesToLive frames is freed. The pool is emptied when the context goes away.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, ARGBHalf };

class RenderTexture : public Texture {
 public:
  static constexpr int kTemporaryFramesToLive = 30;

  RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;

  int depthBits() const { return _depthBits; }
  RenderTextureFormat format() const { return _format; }

  // Makes the GL objects if they are missing. False without a GPU or when the driver refuses the
  // framebuffer (logged once per texture).
  bool Create();
  bool IsCreated() const { return HandleIsCurrent(); }
  // Frees the GL objects; the texture is made again on next use.
  void Release();
  // New size in pixels (at least 1); drops the GL objects when it changes.
  void Resize(int width, int height);

  uint32_t NativeHandle() override;  // colour texture
  uint32_t depthHandle();            // depth texture, 0 when depthBits is 0
  uint32_t framebuffer();
  // The depth buffer as a texture to sample (nearest filtering; 0..1 depth in the red channel).
  Texture* depthTexture() { return &_depthView; }

  static void SetActive(RenderTexture* target);
  static RenderTexture* active();

  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(RenderTexture* texture);
  // Frees pooled textures unused for kTemporaryFramesToLive frames; the renderer calls it once a frame.
  static void CollectTemporaries();
  static int temporaryPoolSize();
  static int temporariesInUse();
  // Context loss: the pool is emptied and the active target reset to the screen.
  static void OnContextLost();

  static int createdCount();

 private:
  class DepthView : public Texture {
   public:
    explicit DepthView(RenderTexture& owner) : _owner(owner) {}
    uint32_t NativeHandle() override { return _owner.depthHandle(); }

   private:
    RenderTexture& _owner;
  };
  DepthView _depthView{*this};
  int _depthBits;
  RenderTextureFormat _format;
  uint32_t _depthTexture = 0;
  uint32_t _framebuffer = 0;
  bool _failed = false;
};

}  // namespace engine
