#pragma once
// Graphics: full-screen drawing for image effects.
//
//   Graphics::Blit(source, destination);                 // plain copy
//   Graphics::Blit(source, destination, material);       // material's shader, values and textures
//   Graphics::Blit(source, destination, material, pass); // pass: a shader from ImageEffectShader
//   Shader* pass = Graphics::ImageEffectShader("kawase_blur");  // blit.vert + kawase_blur.frag
//
// The source is bound as "_MainTex" (with "_MainTex_TexelSize" = (1/w, 1/h, w, h)); a null
// destination is the screen. The shader gets `v_uv` (0..1 over the destination) from blit.vert.
// Depth test, culling and blending are off while blitting. Each blit is one draw call.
#include <string_view>

namespace engine {

class Material;
class RenderTexture;
class Shader;

class Graphics {
 public:
  static void Blit(RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                   Shader* shader = nullptr);
  // A program of content/shaders/blit.vert and content/shaders/NAME.frag, made once and cached;
  // nullptr (logged once) when it does not build. Needs a current context.
  static Shader* ImageEffectShader(std::string_view fragmentName);
  // The context is going away: cached programs and the vertex array are dropped.
  static void OnContextLost();
};

}  // namespace engine
