#pragma once
// SkyPicker: chooses the scene's sky at start. Put it on an object named "Sky" (on any other object
// it does nothing). It loads every sky material of the resource folder "skybox"
// (content/skybox/*.material.json, MaterialLibrary.h), prefers those whose name begins with the
// level's environment ("Ocean", "Green", "Jungle", "Halloween": "Ocean.material.json",
// "OceanDusk.material.json" ...), makes a uniformly random one of them the sky
// (RenderSettings::SetSkybox), refreshes the environment lighting and switches its own object off.
// Without an environment manager, or when no name matches, every sky of the folder may be chosen.
// An empty folder logs an error and leaves the sky as it is; fewer than 7 skies log a warning with
// the count (the set a designer is expected to supply).
#include <string_view>
#include <vector>

#include "engine/base/Component.h"
#include "engine/render/MaterialLibrary.h"
#include "game/gameplay/EnvironmentManager.h"

namespace engine {
template <class T>
class TypeInfo;
}

class SkyPicker : public engine::Behaviour {
 public:
  static constexpr const char* kSkyboxFolder = "skybox";
  static constexpr const char* kSkyObjectName = "Sky";
  static void Describe(engine::TypeInfo<SkyPicker>& t);
  bool ReceivesFrameCalls() const override { return false; }
  void Start() override;

  // The name prefix of an environment's skies.
  static std::string_view EnvironmentName(EnvironmentManager::EnvironmentTypeEnum type);
  // The index into `skies` the picker takes for a random draw `draw` in [0, 1) (environment-matching
  // skies first; all of them when none match or `environment` is null).
  static int Choose(const std::vector<engine::NamedMaterial>& skies, const EnvironmentManager* environment,
                    float draw);
};
