#pragma once
// MakeDynamicWhenPlayerIsClose: a falling platform. It hangs still until the player comes near,
// then falls under gravity; once the player is past it (or fell out of the level) it freezes
// where it is for good.
//
// At its first frame the body is made kinematic, _posX = its x, and the player's body is taken
// from MainGameParts. Every physics step, with p the player body's position (world units):
//   triggered and (p.y < kPlayerFellBelowY or p.x >= _posX + _disableDistance):
//       the body becomes kinematic again, at rest, and this component disables itself
//   not triggered and p.x >= _posX - _triggerDistance:
//       the body becomes dynamic with render interpolation on; triggered
// Distances are world units along x from the body's x at the first frame (5 and 5 by default).
// Without a player nothing happens. The platform keeps its own tag while it falls, so falling on
// or with the player judges the contact like any other surface of that tag.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class MakeDynamicWhenPlayerIsClose : public engine::Behaviour {
public:
    static constexpr float kPlayerFellBelowY = -2.0f;

    static void Describe(engine::TypeInfo<MakeDynamicWhenPlayerIsClose>& t);

    // Scene-data setters for code-built levels.
    void Setup(engine::Rigidbody2D* body, float triggerDistance, float disableDistance);

    bool Triggered() const { return _triggered; }
    float TriggerDistance() const { return _triggerDistance; }
    float DisableDistance() const { return _disableDistance; }

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody2D> _body;
    float _triggerDistance = 5.0f;
    float _disableDistance = 5.0f;
    bool _triggered = false;
    float _posX = 0.0f;
    engine::Ref<engine::Rigidbody2D> _playerBody;
};
