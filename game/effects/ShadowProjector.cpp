/*
 * Turns the character's position into the projector's place and reach: a single ray down gives the
 * ground height, which sets the far clip distance, and the projector then moves along with the
 * character. Awake settles which projector is used before any late frame needs it.
 */
#include "game/effects/ShadowProjector.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"

void ShadowProjector::Describe(engine::TypeInfo<ShadowProjector>& t) {
    t.Field("_player", &ShadowProjector::_player)
        .Field("_shadowProjector", &ShadowProjector::_shadowProjector)
        .Field("_platformsLayerMask", &ShadowProjector::_platformsLayerMask);
}

DICHROMA_COMPONENT(ShadowProjector)

void ShadowProjector::Awake() {
    if (!_shadowProjector) _shadowProjector = GetComponent<engine::Projector>();
    if (!_shadowProjector) {
        engine::Log::Error("ShadowProjector: Î´ÕÒµ½ Projector ×é¼þ");
        SetEnabled(false);
    }
}

void ShadowProjector::LateUpdate() {
    // The shadow only shows on screen: a run that nobody sees casts no ray for it.
    if (engine::Renderer::unseen()) return;
    engine::Projector* projector = _shadowProjector.Get();
    const engine::Transform* player = _player.Get();
    // Both references are read again each frame; if either is null, the projector keeps its last
    // place and reach.
    if (!projector || !player) return;
    const engine::Vector3 p = player->position();
    const int count = engine::Physics2D::Raycast(engine::Vector2{p.x, p.y}, engine::Vector2::down(), kRayLength,
                                                 _platformsLayerMask, _hits, 1);
    const float g = count > 0 ? _hits[0].point.y : 0.0f;
    // With p.y = 3 and g = 1 the reach is 3 - 1 + 0.52 + 0.1 = 2.62; measured down from y = 3.52
    // it ends at 0.9.
    projector->farClipPlane = p.y - g + kOffset + kBelowGround;
    projector->transform().SetPosition(p + engine::Vector3{0.0f, kOffset, 0.0f});
}
