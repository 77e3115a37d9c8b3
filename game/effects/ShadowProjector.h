#pragma once
// ShadowProjector: keeps the blob shadow under the character. Every late frame it casts a ray
// from the character straight down (at most 5 units, against _platformsLayerMask); g = the hit's
// height, or 0 when nothing is hit. The projector sits kOffset above the character and reaches
// 0.1 below the ground: far clip = p.y - g + kOffset + 0.1.
//
// The projector is the one set in _shadowProjector or else the one on its own object; without
// one it logs an error and switches itself off.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Projector;
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class ShadowProjector : public engine::Behaviour {
public:
    static constexpr float kOffset = 0.52f;
    static constexpr float kRayLength = 5.0f;
    static constexpr float kBelowGround = 0.1f;
    static void Describe(engine::TypeInfo<ShadowProjector>& t);

    void Awake() override;
    void LateUpdate() override;

    engine::Ref<engine::Transform> _player;
    engine::Ref<engine::Projector> _shadowProjector;
    int _platformsLayerMask = ~0;

private:
    engine::RaycastHit2D _hits[1];
};
