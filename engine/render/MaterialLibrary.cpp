/*
 * Turns material files into shared Material objects and remembers them until UnloadAll. Load
 * checks the cache, resolves and reads the file, and hands the JSON to Parse, which builds the
 * material or fills in an error. LoadAll lists a folder and goes through the same Load, while
 * NameOf searches the cache backwards from object to name. Nothing here locks the cache, so calls
 * must not overlap across threads.
 */
#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
  return cache;
}

// Reads two hex digits per channel: in "#CFE4F2" the pair CF becomes 12 * 16 + 15 = 207, stored as
// 207 / 255 = 0.81. Seven characters give three channels and leave alpha at its preset 255; nine
// set alpha too. `out` is written only on success.
bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
    unsigned v = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char c = text[1 + i * 2 + k];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    channels[i] = v;
  }
  out = Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

// The JSON shape picks the stored type, and Material's getters do not convert: [1, 1, 1] becomes a
// Vector3, for which GetColor returns its fallback, while four numbers become a Color.
bool ParseValue(const Json& j, ShaderValue& out) {
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (j.is_string()) {
    Color c;
    if (!ParseHexColor(j.get<std::string>(), c)) return false;
    out = c;
    return true;
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 4) return false;
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    v[i] = j[i].get<float>();
  }
  if (j.size() == 2) out = Vector2{v[0], v[1]};
  else if (j.size() == 3) out = Vector3{v[0], v[1], v[2]};
  else out = Color{v[0], v[1], v[2], v[3]};
  return true;
}

std::shared_ptr<Material> Parse(const Json& doc, const std::string& display, std::string& error) {
  if (!doc.is_object()) {
    error = display + ": expected an object with \"shader\" and \"values\"";
    return nullptr;
  }
  auto material = std::make_shared<Material>("lit");
  for (const auto& [key, value] : doc.items()) {
    if (key == "shader") {
      if (!value.is_string() || value.get<std::string>().empty()) {
        error = display + ": field 'shader': expected a shader name";
        return nullptr;
      }
      material->shaderName = value.get<std::string>();
    } else if (key == "renderQueue") {
      if (!value.is_number_integer()) {
        error = display + ": field 'renderQueue': expected a whole number";
        return nullptr;
      }
      material->renderQueue = value.get<int>();
    } else if (key == "doubleSided") {
      if (!value.is_boolean()) {
        error = display + ": field 'doubleSided': expected true or false";
        return nullptr;
      }
      material->doubleSided = value.get<bool>();
    } else if (key == "values") {
      if (!value.is_object()) {
        error = display + ": field 'values': expected an object of named values";
        return nullptr;
      }
      for (const auto& [name, v] : value.items()) {
        ShaderValue parsed;
        if (!ParseValue(v, parsed)) {
          error = display + ": field 'values': '" + name +
                  "': expected a number, an array of 2 to 4 numbers or a colour \"#RRGGBB\"";
          return nullptr;
        }
        material->Set(name, parsed);
      }
    } else if (key != "comment") {
      // A misspelt key such as "renderqueue" ends here and fails the load; ignoring it would leave
      // the queue at 2000 unnoticed. "comment" is the one extra key that passes unread.
      error = display + ": unknown field '" + key + "' (expected shader, renderQueue, doubleSided, values)";
      return nullptr;
    }
  }
  return material;
}

}  // namespace

std::shared_ptr<Material> MaterialLibrary::Load(std::string_view name, std::string& error) {
  auto& cache = Cache();
  // Keyed by content folder too: tools and tests switch folders, and a name means another file there.
  const std::string key = Resources::Root() + '\n' + std::string(name);
  // A hit does not look at the disk, so an edited file stays unseen until UnloadAll.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const std::optional<std::string> path = Resources::FilePath(name, kExtension, error);
  if (!path) return nullptr;
  const std::string display = Resources::DisplayPath(name, kExtension);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    error = "MaterialLibrary: no material named '" + std::string(name) + "' (" + display + ")";
    return nullptr;
  }
  const std::shared_ptr<const Json> doc = Resources::ReadJsonDocument(*path, display, error);
  if (!doc) return nullptr;
  std::shared_ptr<Material> material = Parse(*doc, display, error);
  if (material) cache.emplace(key, material);
  return material;
}

// Compares addresses, so a copy of a loaded material has no name. The newline closes the folder
// part of the key: with root "content" the prefix is 8 characters long, and cutting it off leaves
// "skybox/Ocean".
std::string MaterialLibrary::NameOf(const Material& material) {
  const std::string prefix = Resources::Root() + '\n';
  for (const auto& [key, cached] : Cache())
    if (cached.get() == &material && key.compare(0, prefix.size(), prefix) == 0) return key.substr(prefix.size());
  return {};
}

std::shared_ptr<Material> MaterialLibrary::Load(std::string_view name) {
  std::string error;
  std::shared_ptr<Material> material = Load(name, error);
  if (!material) Log::Error("{}", error);
  return material;
}

std::vector<NamedMaterial> MaterialLibrary::LoadAll(std::string_view folder) {
  std::vector<NamedMaterial> found;
  if (!Resources::IsValidName(folder)) {
    Log::Error("MaterialLibrary: invalid folder name '{}'", folder);
    return found;
  }
  const std::filesystem::path dir = Resources::Root() + "/" + std::string(folder);
  std::error_code ec;
  std::vector<std::string> stems;
  // An absent or unreadable folder sets `ec` and gives an empty result without a log entry.
  // Subfolders are not entered.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = it->path().filename().string();
    const std::string_view ext = kExtension;
    // `<=` also rejects a file named just ".material.json", whose stem would be empty.
    if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
    stems.push_back(file.substr(0, file.size() - ext.size()));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(stems.begin(), stems.end());
  for (const std::string& stem : stems) {
    std::shared_ptr<Material> material = Load(std::string(folder) + "/" + stem);
    if (material) found.push_back({stem, std::move(material)});
  }
  return found;
}

// Materials still held elsewhere stay alive, but the next Load of such a name builds a second,
// separate instance.
void MaterialLibrary::UnloadAll() { Cache().clear(); }

}  // namespace engine
