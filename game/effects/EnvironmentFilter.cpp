/*
 * Reads the environment once, in Awake, and deactivates the whole object when the matching flag is
 * off. The manager has to be reachable through Instance by then, or the ocean flag decides.
 * ShowsIn and CurrentEnvironment change nothing, so other code can ask them at other times.
 */
#include "game/effects/EnvironmentFilter.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

void EnvironmentFilter::Describe(engine::TypeInfo<EnvironmentFilter>& t) {
  t.Field("_ocean", &EnvironmentFilter::_ocean)
      .Field("_green", &EnvironmentFilter::_green)
      .Field("_jungle", &EnvironmentFilter::_jungle)
      .Field("_halloween", &EnvironmentFilter::_halloween);
}

DICHROMA_COMPONENT(EnvironmentFilter)

bool EnvironmentFilter::ShowsIn(EnvironmentManager::EnvironmentTypeEnum environment) const {
  switch (environment) {
    case EnvironmentManager::EnvironmentTypeEnum::Green: return _green;
    case EnvironmentManager::EnvironmentTypeEnum::Jungle: return _jungle;
    case EnvironmentManager::EnvironmentTypeEnum::Halloween: return _halloween;
    // Ocean shares this branch with values that have no case of their own, the same fallback as in
    // CustomFog.
    default: return _ocean;
  }
}

EnvironmentManager::EnvironmentTypeEnum EnvironmentFilter::CurrentEnvironment() {
  const EnvironmentManager* environment = EnvironmentManager::Instance();
  return environment ? environment->EnvironmentType() : EnvironmentManager::EnvironmentTypeEnum::Ocean;
}

void EnvironmentFilter::Awake() {
  if (!ShowsIn(CurrentEnvironment())) gameObject().SetActive(false);
}
