#pragma once
// RenderSettings: the scene-wide look the renderer draws with.
//
//   RenderSettings::SetSkybox(material);       // drawn behind everything by cameras whose clear
//                                              // flag is Skybox; nullptr: they clear to their colour
//   RenderSettings::skybox();
//   RenderSettings::RefreshEnvironmentLighting();
//
// RefreshEnvironmentLighting publishes the ambient light of the current sky as the global shader
// colours "_AmbientSkyColor" (the sky material's "_ZenithColor") and "_AmbientEquatorColor" (its
// "_HorizonColor"), so lit surfaces pick up the tint of the sky they stand under. Without a sky both
// become neutral white. Reset() forgets the sky and its ambient light (the renderer calls it when the
// runtime resets).
#include <memory>

#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
 public:
  static const std::shared_ptr<Material>& skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  static void RefreshEnvironmentLighting();
  static void Reset();
};

}  // namespace engine
