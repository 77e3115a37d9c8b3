#pragma once
// Texture: an image on the GPU that materials sample by name. Plain textures are made from RGBA8
// pixels; RenderTexture (RenderTexture.h) is the kind a camera or an image effect draws into.
//
//   auto noise = Texture::FromPixels(64, 64, rgba);       // uploaded on first bind
//   noise->filterMode = TextureFilterMode::Point;  noise->wrapMode = TextureWrapMode::Repeat;
//   material->SetTexture("_NoiseTex", noise);
//   Texture::SetGlobal("_ScreenTex", source);             // bound for every program that reads it
//                                                         // (not owned: clear it before it dies)
//
// GL objects are made lazily on the first bind with a current context and belong to that context:
// once the window closes (Texture::OnContextLost) every texture forgets its handles and makes new
// ones in the next context. Without a GPU nothing is ever made, so textures work headless.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;
class Material;

enum class TextureFilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture {
 public:
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture();

  // An RGBA8 image, top row first; `rgba` must hold width * height * 4 bytes (else an empty 1x1
  // white texture is made and an error logged).
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

  std::string name;
  TextureFilterMode filterMode = TextureFilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  int width() const { return _width; }
  int height() const { return _height; }
  // The GL texture name for the current context, made (and uploaded) on demand; 0 without a GPU.
  virtual uint32_t NativeHandle();

  // Globals by name, bound for every draw whose program has a sampler of that name (image effects
  // hand the camera image to later passes this way). Not owned; nullptr removes the name, and a
  // texture being destroyed removes itself.
  static void SetGlobal(std::string_view name, Texture* texture);
  static Texture* GetGlobal(std::string_view name);
  static void ClearGlobals();

  // Binds the material's textures, then the global ones, to texture units from `firstUnit` on and
  // sets the matching sampler uniforms of `shader` (already in use). Returns the next free unit.
  static int BindForDraw(Shader& shader, const Material* material, int firstUnit = 0);

  // The window's context is going away: every texture drops its handles without deleting them
  // (the driver frees them with the context).
  static void OnContextLost();
  static uint32_t contextGeneration();

 protected:
  // Makes sure the handle belongs to the current context; false when it has to be made anew.
  bool HandleIsCurrent() const;
  void AdoptHandle(uint32_t handle);
  void ApplySampling();
  int _width = 1;
  int _height = 1;
  uint32_t _handle = 0;
  uint32_t _generation = 0;

 private:
  std::vector<uint8_t> _pixels;  // kept for re-uploads into a new context
};

}  // namespace engine
