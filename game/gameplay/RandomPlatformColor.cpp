/*
 * Picks one of two looks for a platform in Start and applies it to the renderer and the object tag
 * together.
 */
#include "game/gameplay/RandomPlatformColor.h"

#include "engine/base/GameObject.h"
#include "engine/base/Random.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"

void RandomPlatformColor::SetPlatform(engine::GameObject* platform, engine::MeshRenderer* renderer) {
    _platformGO = platform;
    _platformRenderer = renderer;
}

// Call this before Start, which reads the materials once; a later call does not repaint the
// platform.
void RandomPlatformColor::SetMaterials(std::shared_ptr<engine::Material> blueMaterial,
                                       std::shared_ptr<engine::Material> redMaterial) {
    _blueMaterial = std::move(blueMaterial);
    _redMaterial = std::move(redMaterial);
}

void RandomPlatformColor::Start() {
    // One draw decides both material and tag, so they cannot disagree. It is made even when both
    // references are null, so the random stream advances the same way.
    const bool red = engine::Random::Range(0, 2) == 1;
    if (_platformRenderer) _platformRenderer->material = red ? _redMaterial : _blueMaterial;
    if (_platformGO) _platformGO->tag = red ? _redGroundTag : _blueGroundTag;
}

void RandomPlatformColor::Describe(engine::TypeInfo<RandomPlatformColor>& t) {
    t.Field("_platformGO", &RandomPlatformColor::_platformGO)
        .Field("_platformRenderer", &RandomPlatformColor::_platformRenderer)
        .Field("_blueGroundTag", &RandomPlatformColor::_blueGroundTag)
        .Field("_redGroundTag", &RandomPlatformColor::_redGroundTag);
}

DICHROMA_COMPONENT(RandomPlatformColor)
