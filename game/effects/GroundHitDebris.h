#pragma once
// GroundHitDebris: one small piece of ground debris with a tiny physics of its own: gravity of
// 10 units/s², one floor plane (y = _floorOffset in its parent's coordinates, world when it has
// none), bounce damping, spin. It moves on physics steps and is drawn between them by the time
// manager's interpolation fraction.
//
// Life: taken from the pool (OnEnable) it starts at its local position; the first floor contact
// starts a 1 s wait, then it sinks through the floor (floor at -0.1) for 0.5 s and goes back to
// the pool. A piece unseen by every camera for more than 0.3 s in total goes back at once.
//
//   Position (write: sets now and previous), Velocity, Torque (degrees per second per axis)
//
// Drawing: with a draw system set (SetDrawSystem, by the debris manager) the piece writes itself
// into that particle system every late frame (a Mesh-mode system: all pieces in one draw call)
// with the size and colour of its ProceduralMesh; its own renderer then only tells visibility.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class VisibilityChecker;
class TimeManager;
namespace engine {
template <class T>
class TypeInfo;
}

class GroundHitDebris : public engine::Behaviour {
public:
    static constexpr float kGravity = 10.0f;
    static constexpr float kFloorOffset = 0.02f;
    static constexpr float kSunkFloorOffset = -0.1f;

    static void Describe(engine::TypeInfo<GroundHitDebris>& t);

    engine::Vector3 Position() const { return _pos; }
    void SetPosition(engine::Vector3 p) { _pos = _prevPos = p; }
    engine::Vector3 Velocity() const { return _velocity; }
    void SetVelocity(engine::Vector3 v) { _velocity = v; }
    engine::Vector3 Torque() const { return _torque; }
    void SetTorque(engine::Vector3 t) { _torque = t; }

    void SetDrawSystem(engine::ParticleSystem* system) { _drawSystem = system; }

    bool Disappearing() const { return _disappearing; }
    float FloorOffset() const { return _floorOffset; }
    float TimeSinceGroundHit() const { return _timeSinceGroundHit; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    float _lifeTimeAfterGroundHit = 1.0f;
    float _maxInvisibleTime = 0.3f;
    float _dissapearTime = 0.5f;
    engine::Ref<VisibilityChecker> _visibilityChecker;

private:
    void OnBecameVisibleEvent() { _visible = true; }
    void OnBecameInvisibleEvent() { _visible = false; }
    void ReturnToPool();
    void Draw();

    engine::Vector3 _pos{};
    engine::Vector3 _velocity{};
    engine::Vector3 _prevPos{};
    engine::Vector3 _torque{};
    float _floorOffset = kFloorOffset;
    float _invisibleTime = 0.0f;
    bool _disappearing = false;
    bool _visible = false;
    float _timeSinceGroundHit = 0.0f;
    engine::Ref<engine::ParticleSystem> _drawSystem;
    engine::ParticleSystem::EmitParams _drawParams;
};
