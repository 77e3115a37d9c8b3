#include "engine/render/Material.h"

namespace engine {

void Material::Set(std::string_view name, ShaderValue v) {
  if (auto it = _values.find(name); it != _values.end())
    it->second = v;
  else
    _values.emplace(std::string(name), v);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  auto it = _values.find(name);
  if (it == _values.end()) return fallback;
  if (const Color* c = std::get_if<Color>(&it->second)) return *c;
  return fallback;
}

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = _values.find(name);
  if (it == _values.end()) return fallback;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

}  // namespace engine
