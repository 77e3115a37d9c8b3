/*
 * Picks one sky material and installs it once, in Start. Start loads the candidates and makes the
 * random draw, while Choose turns that draw into an index without touching any global state, so
 * the same inputs always give the same sky. EnvironmentName supplies the prefix that narrows the
 * candidates.
 */
#include "game/effects/SkyPicker.h"

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Reflection.h"
#include "engine/render/RenderSettings.h"

void SkyPicker::Describe(engine::TypeInfo<SkyPicker>&) {}

DICHROMA_COMPONENT(SkyPicker)

namespace {
// "No sky material found in Resources/skybox" and "fewer than 7 sky materials, current count: ".
constexpr const char* kNoSkyMessage = "Î´ÔÚ Resources/skybox ÖÐÕÒµ½ÈÎºÎ Skybox ²ÄÖÊ";
constexpr const char* kFewSkiesMessage = "Skybox ²ÄÖÊÊýÁ¿²»×ã 7 ¸ö£¬µ±Ç°ÊýÁ¿£º";
constexpr size_t kExpectedSkies = 7;
}  // namespace

std::string_view SkyPicker::EnvironmentName(EnvironmentManager::EnvironmentTypeEnum type) {
  switch (type) {
    case EnvironmentManager::EnvironmentTypeEnum::Ocean:
      return "Ocean";
    case EnvironmentManager::EnvironmentTypeEnum::Green:
      return "Green";
    case EnvironmentManager::EnvironmentTypeEnum::Jungle:
      return "Jungle";
    case EnvironmentManager::EnvironmentTypeEnum::Halloween:
      return "Halloween";
  }
  return "Ocean";  // a value outside the enum looks like the ocean, as the fog does
}

// Counts the matching skies, scales the draw to that count, then walks the list to the chosen
// match. With Ocean, Green, OceanDusk in an Ocean level, a draw of 0.6 gives 0.6 x 2 = 1.2, so
// pick is 1 and the result is index 2. An empty list gives -1.
int SkyPicker::Choose(const std::vector<engine::NamedMaterial>& skies, const EnvironmentManager* environment,
                      float draw) {
  if (skies.empty()) return -1;
  int matching = 0;
  const std::string_view prefix = environment ? EnvironmentName(environment->EnvironmentType()) : std::string_view{};
  if (environment)
    for (const engine::NamedMaterial& sky : skies) matching += sky.name.starts_with(prefix) ? 1 : 0;
  const int pool = matching > 0 ? matching : static_cast<int>(skies.size());
  int pick = static_cast<int>(draw * static_cast<float>(pool));
  // A draw of exactly 1 would land one past the end, so it takes the last sky; a negative one
  // takes the first.
  if (pick >= pool) pick = pool - 1;
  if (pick < 0) pick = 0;
  if (matching == 0) return pick;
  // The prefix test comes first in the condition, so pick counts down on matching skies only.
  for (size_t i = 0; i < skies.size(); ++i)
    if (skies[i].name.starts_with(prefix) && pick-- == 0) return static_cast<int>(i);
  return 0;
}

void SkyPicker::Start() {
  if (gameObject().name != kSkyObjectName) return;
  const std::vector<engine::NamedMaterial> skies = engine::MaterialLibrary::LoadAll(kSkyboxFolder);
  if (skies.empty()) {
    engine::Log::Error(kNoSkyMessage);
    return;
  }
  if (skies.size() < kExpectedSkies) engine::Log::Warning(std::string(kFewSkiesMessage) + std::to_string(skies.size()));
  // A draw in [0, 1): Random::value() includes 1, which would fall outside the pool.
  float draw = engine::Random::value();
  if (draw >= 1.0f) draw = 0.0f;
  // The index cannot be -1 here, because an empty list has already returned above.
  const int index = Choose(skies, EnvironmentManager::Instance(), draw);
  engine::RenderSettings::SetSkybox(skies[static_cast<size_t>(index)].material);
  engine::RenderSettings::RefreshEnvironmentLighting();
  gameObject().SetActive(false);
}
