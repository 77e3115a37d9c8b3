/*
 * Stores shader values and textures by name in two ordered maps. Lookups take a string_view
 * without building a string; one is built when a new name is inserted.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

void Material::Set(std::string_view name, ShaderValue v) {
  if (auto it = _values.find(name); it != _values.end())
    it->second = v;
  else
    _values.emplace(std::string(name), v);
}

// A value stored under another type is not converted: a float set as "_Color" gives `fallback`
// here, as a missing name does.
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

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  auto it = _textures.find(name);
  // Null erases the entry, so textures() holds no null pointers.
  if (!texture) {
    if (it != _textures.end()) _textures.erase(it);
  } else if (it != _textures.end()) {
    it->second = std::move(texture);
  } else {
    _textures.emplace(std::string(name), std::move(texture));
  }
}

Texture* Material::GetTexture(std::string_view name) const {
  auto it = _textures.find(name);
  return it == _textures.end() ? nullptr : it->second.get();
}

}  // namespace engine
