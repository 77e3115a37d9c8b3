#pragma once
// Shader: a GLSL 330 core program from content/shaders/NAME.vert and NAME.frag. Sources are kept
// GLSL ES 3.0 friendly (precision qualifiers, no fixed-function built-ins) so they port to phones.
// Uniform locations are looked up once per name and cached.
//
//   Shader* lit = Shader::Find("lit");   // compiled on first use, nullptr + logged error on failure
//   lit->Use(); lit->Set("_Color", Color{1, 0, 0, 1});
//
// Global shader values (Shader::SetGlobal...) are set on every program before a draw, so the fog,
// time and random values reach every material: "_FogColor", "_FogStart", "_FogEnd", "_Random01" ...
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

using ShaderValue = std::variant<float, Vector2, Vector3, Vector4, Color, Matrix4x4, int>;

class Shader {
 public:
  ~Shader();
  // Loads and links content/shaders/NAME.{vert,frag}; cached by name. Needs a current GL context.
  static Shader* Find(std::string_view name);
  // Builds a program from sources (tests, generated shaders). nullptr and `error` on failure.
  static std::unique_ptr<Shader> FromSource(std::string name, const std::string& vertex,
                                            const std::string& fragment, std::string& error);
  static void ReleaseAll();  // the GL context is going away

  static void SetGlobal(std::string_view name, ShaderValue value);
  static const ShaderValue* GetGlobal(std::string_view name);

  const std::string& name() const { return _name; }
  void Use() const;
  int Location(std::string_view uniform);
  void Set(std::string_view uniform, const ShaderValue& value);
  void ApplyGlobals();

 private:
  Shader() = default;
  std::string _name;
  uint32_t _program = 0;
  std::map<std::string, int, std::less<>> _locations;
};

}  // namespace engine
