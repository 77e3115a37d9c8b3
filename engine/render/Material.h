#pragma once
// Material: a shader and the named values it is drawn with (colours, floats, vectors). Materials
// are shared between renderers; changing one changes every renderer that uses it.
//
//   auto red = std::make_shared<Material>("lit");
//   red->SetColor("_Color", {0.9f, 0.2f, 0.25f, 1});
//   red->SetFloat("_Pattern", 1);   // the red stripe marking that colour-blind players can read
//   water->SetTexture("_MainTex", reflectionTexture);  // textures are shared, not copied
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
 public:
  explicit Material(std::string shaderName = "lit") : shaderName(std::move(shaderName)) {}

  std::string shaderName;
  int renderQueue = 2000;  // opaque 2000, transparent 3000: transparent queues draw blended, back to front
  // Both faces are drawn (no back-face culling): for ribbons and other open surfaces whose
  // winding depends on how they were built.
  bool doubleSided = false;

  void SetColor(std::string_view name, Color c) { Set(name, c); }
  void SetFloat(std::string_view name, float v) { Set(name, v); }
  void SetVector(std::string_view name, Vector4 v) { Set(name, v); }
  void Set(std::string_view name, ShaderValue v);
  Color GetColor(std::string_view name, Color fallback = Color{1, 1, 1, 1}) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  bool Has(std::string_view name) const { return _values.find(name) != _values.end(); }
  const std::map<std::string, ShaderValue, std::less<>>& values() const { return _values; }

  // A texture for the sampler `name`; nullptr removes it.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  Texture* GetTexture(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return _textures; }

 private:
  std::map<std::string, ShaderValue, std::less<>> _values;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
};

}  // namespace engine
