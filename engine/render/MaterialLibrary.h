#pragma once
// MaterialLibrary: materials as content assets. A material file is <content>/NAME.material.json:
//
//   {"shader": "sky", "renderQueue": 1000,
//    "values": {"_ZenithColor": [0.25, 0.47, 0.80, 1], "_HorizonColor": "#CFE4F2", "_SunSize": 0.05,
//               "_SunDirection": [0.4, 0.35, 1], "_Offset": [0.5, 0.5]}}
//
// "shader" defaults to "lit", "renderQueue" to 2000 and "doubleSided" (draw both faces) to false. A value is a number (float), an array of
// 2 or 3 numbers (Vector2, Vector3), an array of 4 numbers or a colour text "#RRGGBB[AA]" (Color).
//
//   MaterialLibrary::Load("skybox/Ocean")   -> std::shared_ptr<Material>, cached per name; nullptr
//                                              and one logged error when missing or broken
//   MaterialLibrary::LoadAll("skybox")      -> every loadable material directly in that folder,
//                                              sorted by name (broken files are logged and left out)
//   MaterialLibrary::UnloadAll()            forgets the cache (a changed file reads anew)
//
// Errors name the file and the field:
//   "content/skybox/Ocean.material.json: field 'values': '_SunSize': expected a number, an array
//    of 2 to 4 numbers or a colour \"#RRGGBB\""
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

struct NamedMaterial {
  std::string name;  // the file name without ".material.json" ("Ocean")
  std::shared_ptr<Material> material;
};

class MaterialLibrary {
 public:
  static constexpr const char* kExtension = ".material.json";
  static std::shared_ptr<Material> Load(std::string_view name);
  static std::vector<NamedMaterial> LoadAll(std::string_view folder);
  static void UnloadAll();
  // The form behind Load: returns the error instead of logging it (and does not cache failures).
  static std::shared_ptr<Material> Load(std::string_view name, std::string& error);
  // The name a loaded material was loaded under from the current content folder, or "".
  static std::string NameOf(const Material& material);
};

}  // namespace engine
