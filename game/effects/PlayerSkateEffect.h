#pragma once
// PlayerSkateEffect: the speed-coloured stream of particles under the running or skating
// character (ground particles) and behind it in a jump (flying particles).
//
// Every physics step (dt), with P and V the body's position and velocity:
//   jumping and not grounded      -> Red / Blue (air stream); ground accumulator = dt
//   grounded on a floor < 45°     -> RedGround / BlueGround; flying accumulator = dt
//   otherwise                     -> None: both accumulators = dt, nothing emitted
// The colour blends from the stream's base colour to _highSpeedColor by
// clamp01((|V| + _colorSpeedOffset) x _colorSpeedMul). Ground particles (only while V.x > 1.5)
// come every _groundParticlesGenerationInterval, air particles every
// _flyingParticlesGenerationInterval, spread along the path from the previous position to P
// (plus the anchor's offset); the accumulators carry the remainder into the next step.
// In a run that nobody sees (Renderer::unseen) it keeps the stream type and emits nothing.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

class GroundedCheck;
class PlayerJump;
class PlayerColor;
namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class PlayerSkateEffect : public engine::Behaviour {
public:
    enum class SkateParticlesType : int32_t { None = 0, Red = 1, Blue = 2, RedGround = 3, BlueGround = 4 };
    static constexpr float kMaxGroundAngle = 45.0f;
    static constexpr float kMinGroundSpeed = 1.5f;

    static void Describe(engine::TypeInfo<PlayerSkateEffect>& t);

    SkateParticlesType CurrentType() const { return _skateParticlesType; }
    float GroundAccumulator() const { return _groundPSTimeAccumulator; }
    float FlyingAccumulator() const { return _flyingPSTimeAccumulator; }
    // The stream colour for a base colour at a speed.
    engine::Color StreamColor(engine::Color base, float speed) const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    engine::Ref<engine::ParticleSystem> _flyingParticleSystem;
    engine::Ref<engine::ParticleSystem> _groundParticleSystem;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::Transform> _anchor;
    engine::Ref<GroundedCheck> _groundedCheck;
    engine::Ref<PlayerJump> _playerJump;
    engine::Ref<PlayerColor> _playerColor;
    float _groundParticlesGenerationInterval = 0.01f;
    float _flyingParticlesGenerationInterval = 0.008f;
    // Base colours (the platforms' red and blue).
    engine::Color _blueColor{0.20f, 0.48f, 0.95f, 1.0f};
    engine::Color _redColor{0.93f, 0.27f, 0.30f, 1.0f};
    float _colorSpeedOffset = -1.0f;
    float _colorSpeedMul = 1.0f;
    engine::Color _highSpeedColor = engine::Color::white();

private:
    SkateParticlesType _skateParticlesType = SkateParticlesType::None;
    engine::Vector2 _prevBodyPosition{};
    bool _hasPrevBodyPosition = false;
    float _groundPSTimeAccumulator = 0.0f;
    float _flyingPSTimeAccumulator = 0.0f;
    engine::ParticleSystem::EmitParams _flyingEmitParams;
    engine::ParticleSystem::EmitParams _groundEmitParams;
};
