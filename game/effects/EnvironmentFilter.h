#pragma once
// EnvironmentFilter: keeps its object only in the environments it is made for. At creation it
// reads the level's environment (EnvironmentManager::EnvironmentType(); Ocean when the scene has
// no environment manager) and deactivates its object for good when that environment's switch is
// off, so a scenery prefab can carry the rows and props of every world and each level shows its
// own.
//
//   _ocean, _green, _jungle, _halloween   (false by default: list the worlds it belongs to)
//   ShowsIn(environment)
#include "engine/base/Component.h"
#include "game/gameplay/EnvironmentManager.h"

namespace engine {
template <class T>
class TypeInfo;
}

class EnvironmentFilter : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<EnvironmentFilter>& t);
  bool ReceivesFrameCalls() const override { return false; }

  bool ShowsIn(EnvironmentManager::EnvironmentTypeEnum environment) const;
  // The level's environment as the filters see it.
  static EnvironmentManager::EnvironmentTypeEnum CurrentEnvironment();

  void Awake() override;

  bool _ocean = false;
  bool _green = false;
  bool _jungle = false;
  bool _halloween = false;
};
