/*
 * Holds one shared sky material and turns its colours into global ambient shader values; setting a
 * sky does not publish them, so a refresh has to follow.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Shader.h"

namespace engine {

namespace {
std::shared_ptr<Material>& Sky() {
  static std::shared_ptr<Material> sky;
  return sky;
}
}  // namespace

const std::shared_ptr<Material>& RenderSettings::skybox() { return Sky(); }

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { Sky() = std::move(material); }

void RenderSettings::RefreshEnvironmentLighting() {
  const Color white{1, 1, 1, 1};
  const std::shared_ptr<Material>& sky = Sky();
  Shader::SetGlobal("_AmbientSkyColor", sky ? sky->GetColor("_ZenithColor", white) : white);
  Shader::SetGlobal("_AmbientEquatorColor", sky ? sky->GetColor("_HorizonColor", white) : white);
}

void RenderSettings::Reset() {
  // Dropped first, so the refresh below finds no sky and publishes white.
  Sky().reset();
  RefreshEnvironmentLighting();
}

}  // namespace engine
