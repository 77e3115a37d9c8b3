/*
 * Writes one tint into the water material, once, at start. The material is found first, then the
 * environment picks which colour field is used; without a material nothing else happens.
 */
#include "game/effects/ReflectionColorPicker.h"

#include "engine/data/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/EnvironmentManager.h"

void ReflectionColorPicker::Describe(engine::TypeInfo<ReflectionColorPicker>& t) {
  t.Field("_defaultWaterColor", &ReflectionColorPicker::_defaultWaterColor)
      .Field("_oceanWaterColor", &ReflectionColorPicker::_oceanWaterColor)
      .Field("_greenWaterColor", &ReflectionColorPicker::_greenWaterColor)
      .Field("_jungleWaterColor", &ReflectionColorPicker::_jungleWaterColor)
      .Field("_halloweenWaterColor", &ReflectionColorPicker::_halloweenWaterColor);
}

DICHROMA_COMPONENT(ReflectionColorPicker)

void ReflectionColorPicker::Start() {
  // A material already set by code wins. Otherwise the renderer's material is shared, not copied,
  // so the tint shows on everything else that draws with it.
  if (!_waterMaterial)
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) _waterMaterial = renderer->material;
  if (!_waterMaterial) return;
  EnvironmentManager* environment = EnvironmentManager::Instance();
  // Having no manager is a normal case with its own colour, and returning here also keeps the
  // switch below from using a null pointer.
  if (!environment) {
    _waterMaterial->SetColor("_TintColor", _defaultWaterColor);
    return;
  }
  switch (environment->EnvironmentType()) {
    case EnvironmentManager::EnvironmentTypeEnum::Ocean: _waterMaterial->SetColor("_TintColor", _oceanWaterColor); break;
    case EnvironmentManager::EnvironmentTypeEnum::Green: _waterMaterial->SetColor("_TintColor", _greenWaterColor); break;
    case EnvironmentManager::EnvironmentTypeEnum::Jungle: _waterMaterial->SetColor("_TintColor", _jungleWaterColor); break;
    case EnvironmentManager::EnvironmentTypeEnum::Halloween:
      _waterMaterial->SetColor("_TintColor", _halloweenWaterColor);
      break;
  }
}
