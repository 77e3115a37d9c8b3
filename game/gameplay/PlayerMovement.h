#pragma once
// PlayerMovement: the automatic run to the right.
//
// Every physics step while enabled:
//   v = body velocity
//   unless DisableAcceleration:  v.x += _force × step length;  v += boosts requested since last step
//   unless DisableFriction:      v.x *= (UseSkateFriction ? _skateFriction : _friction)
//   body velocity = v; requested boosts are cleared whether or not they were applied
//
// With acceleration and friction on, the horizontal speed tends to k·F·Δt / (1 − k):
// 9·F·Δt running (k = 0.9), 99·F·Δt skating (k = 0.99). Vertical velocity is never damped.
//
//   BoostVelocity(v)       add v once, at the next physics step (lost if acceleration is off then)
//   DisableAcceleration, DisableFriction, UseSkateFriction   read/write switches
//   TopSpeed()             the horizontal fixed point for the current friction factor
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
template <class T> class TypeInfo;
}

class PlayerMovement : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PlayerMovement>& t);

    void BoostVelocity(engine::Vector2 boost) { _velocityBoost = _velocityBoost + boost; }

    bool DisableAcceleration() const { return _disableAcceleration; }
    void SetDisableAcceleration(bool value) { _disableAcceleration = value; }
    bool DisableFriction() const { return _disableFriction; }
    void SetDisableFriction(bool value) { _disableFriction = value; }
    bool UseSkateFriction() const { return _useSkateFriction; }
    void SetUseSkateFriction(bool value) { _useSkateFriction = value; }

    float TopSpeed(float stepLength) const;

    // Scene-data setters for code-built players.
    void SetForce(float force) { _force = force; }
    void SetStartVelocity(engine::Vector2 velocity) { _startVelocity = velocity; }
    float Force() const { return _force; }
    float Friction() const { return _friction; }
    float SkateFriction() const { return _skateFriction; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    float _force = 0.0f;
    float _friction = 0.9f;
    float _skateFriction = 0.99f;
    engine::Vector2 _startVelocity{};
    engine::Ref<engine::Rigidbody2D> _body;
    bool _disableAcceleration = false;
    bool _disableFriction = false;
    engine::Vector2 _velocityBoost{};
    bool _useSkateFriction = false;
};
