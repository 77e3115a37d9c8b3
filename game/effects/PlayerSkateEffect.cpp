/*
 * Turns the body's movement in each physics step into particles on the ground or in the air.
 * FixedUpdate first picks the stream type, then walks that stream's accumulator through the step
 * and places each particle on the path covered since the previous step. The two accumulators and
 * the previous position are the state carried between steps, so each early return has to leave
 * them ready for the next one.
 */
#include "game/effects/PlayerSkateEffect.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"

void PlayerSkateEffect::Describe(engine::TypeInfo<PlayerSkateEffect>& t) {
    t.Field("_flyingParticleSystem", &PlayerSkateEffect::_flyingParticleSystem)
        .Field("_groundParticleSystem", &PlayerSkateEffect::_groundParticleSystem)
        .Field("_body", &PlayerSkateEffect::_body)
        .Field("_anchor", &PlayerSkateEffect::_anchor)
        .Field("_groundedCheck", &PlayerSkateEffect::_groundedCheck)
        .Field("_playerJump", &PlayerSkateEffect::_playerJump)
        .Field("_playerColor", &PlayerSkateEffect::_playerColor)
        .Field("_groundParticlesGenerationInterval", &PlayerSkateEffect::_groundParticlesGenerationInterval)
        .Field("_flyingParticlesGenerationInterval", &PlayerSkateEffect::_flyingParticlesGenerationInterval)
        .Field("_blueColor", &PlayerSkateEffect::_blueColor)
        .Field("_redColor", &PlayerSkateEffect::_redColor)
        .Field("_colorSpeedOffset", &PlayerSkateEffect::_colorSpeedOffset)
        .Field("_colorSpeedMul", &PlayerSkateEffect::_colorSpeedMul)
        .Field("_highSpeedColor", &PlayerSkateEffect::_highSpeedColor);
}

DICHROMA_COMPONENT(PlayerSkateEffect)

void PlayerSkateEffect::Awake() {
    // Both streams share the rotation axis. White is a placeholder that FixedUpdate replaces
    // before emitting, while the air lifetime of 0.6 s is constant and set only here.
    for (engine::ParticleSystem::EmitParams* p : {&_flyingEmitParams, &_groundEmitParams}) {
        p->SetAxisOfRotation(engine::Vector3{0.0f, 0.0f, -1.0f});
        p->SetStartColor(engine::Color::white());
    }
    _flyingEmitParams.SetStartLifetime(0.6f);
}

// Makes the next step start from the current position, so no particles are strung from where the
// body was before it was disabled.
void PlayerSkateEffect::OnEnable() { _hasPrevBodyPosition = false; }

engine::Color PlayerSkateEffect::StreamColor(engine::Color base, float speed) const {
    // With the defaults, speed 1 or less keeps the base colour, 1.5 gives (1.5 - 1) x 1 = 0.5, an
    // even mix, and 2 or more gives the full high-speed colour.
    const float blend = engine::Mathf::Clamp01((speed + _colorSpeedOffset) * _colorSpeedMul);
    return base + (_highSpeedColor - base) * blend;
}

void PlayerSkateEffect::FixedUpdate() {
    engine::Rigidbody2D* body = _body.Get();
    const GroundedCheck* ground = _groundedCheck.Get();
    if (!body || !ground) return;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector2 P = body->position();
    const engine::Vector2 V = body->velocity();
    if (!_hasPrevBodyPosition) {
        _prevBodyPosition = P;
        _hasPrevBodyPosition = true;
    }
    const PlayerJump* jump = _playerJump.Get();
    const PlayerColor* color = _playerColor.Get();
    // Without a PlayerColor the stream counts as blue.
    const bool blue = !color || color->CurrentColor() == TessilColor::Blue;

    // Both conditions are needed: a fall that did not begin with a jump goes to the last branch
    // and emits nothing.
    if (jump && jump->IsJumping() && !ground->IsGrounded()) {
        _skateParticlesType = blue ? SkateParticlesType::Blue : SkateParticlesType::Red;
        // An accumulator equal to dt means that nothing is due in this step, because the emission
        // loops run only while a < dt. This keeps the stream that is not active silent.
        _groundPSTimeAccumulator = dt;
    } else if (ground->IsGrounded() &&
               engine::Vector2::Angle(ground->GroundNormal(), engine::Vector2::up()) < kMaxGroundAngle) {
        _skateParticlesType = blue ? SkateParticlesType::BlueGround : SkateParticlesType::RedGround;
        _flyingPSTimeAccumulator = dt;
    } else {
        _skateParticlesType = SkateParticlesType::None;
        _groundPSTimeAccumulator = dt;
        _flyingPSTimeAccumulator = dt;
        // Keeps the path one step long, so a stream that resumes later does not fill the whole gap
        // at once.
        _prevBodyPosition = P;
        return;
    }
    // Tested after the type is chosen, so CurrentType() stays correct even when nothing is drawn.
    if (engine::Renderer::unseen()) {  // the streams only show on screen
        _prevBodyPosition = P;
        return;
    }
    const engine::Transform* anchor = _anchor.Get();
    // The anchor's offset from the body is taken once per step and added to every point, so the
    // whole path shifts with it.
    const engine::Vector3 A = anchor ? anchor->position() - engine::Vector3{P.x, P.y, 0.0f} : engine::Vector3{};
    const engine::Color emitColor = StreamColor(blue ? _blueColor : _redColor, V.magnitude());
    // Maps a time within the step to a point on the path: with dt = 0.02, a = 0.01 lies halfway
    // between the previous and the current position.
    auto pointAt = [&](float a) {
        const engine::Vector2 p = _prevBodyPosition + (P - _prevBodyPosition) * (a / dt);
        return engine::Vector3{p.x, p.y, 0.0f} + A;
    };

    // Below the minimum speed the block is skipped and the accumulator keeps its value, so no
    // backlog of particles builds up.
    if (engine::ParticleSystem* groundPS = _groundParticleSystem.Get(); groundPS && V.x > kMinGroundSpeed) {
        float a = _groundPSTimeAccumulator;
        if (a < dt) {
            _groundEmitParams.SetStartColor(emitColor);
            do {
                // One random factor scales both lifetime and velocity, so slower particles also
                // vanish sooner: r = 0.6 gives 0.42 s and an upward speed of 0.66, r = 1 gives 0.7
                // s and 1.1.
                const float r = engine::ParticleRandom::Range(0.6f, 1.0f);
                _groundEmitParams.SetStartLifetime(0.7f * r);
                _groundEmitParams.SetStartSize(engine::ParticleRandom::Range(0.15f, 0.25f));
                _groundEmitParams.SetRotation(engine::ParticleRandom::Range(-90.0f, 90.0f));
                _groundEmitParams.SetVelocity(engine::Vector3{r * V.x * 0.3f, r * 1.1f, 0.0f});
                _groundEmitParams.SetPosition(pointAt(a));
                groundPS->Emit(_groundEmitParams, 1);
                a += _groundParticlesGenerationInterval;
            } while (a < dt && _groundParticlesGenerationInterval > 0.0f);
        }
        _groundPSTimeAccumulator = a - dt;
    }

    if (engine::ParticleSystem* flyingPS = _flyingParticleSystem.Get()) {
        float a = _flyingPSTimeAccumulator;
        _flyingEmitParams.SetStartColor(emitColor);
        // With dt = 0.02 and an interval of 0.008, a start at 0 emits at 0, 0.008 and 0.016, and a
        // ends at 0.024. The 0.004 left over is the first emission time of the next step, which
        // keeps the spacing even across steps.
        while (a < dt && _flyingParticlesGenerationInterval > 0.0f) {
            _flyingEmitParams.SetStartSize(engine::ParticleRandom::Range(0.3f, 0.4f));
            _flyingEmitParams.SetRotation(engine::ParticleRandom::Range(-90.0f, 90.0f));
            _flyingEmitParams.SetPosition(pointAt(a));
            flyingPS->Emit(_flyingEmitParams, 1);
            a += _flyingParticlesGenerationInterval;
        }
        _flyingPSTimeAccumulator = a - dt;
    }
    // Updated last, since pointAt() reads the old value for both streams.
    _prevBodyPosition = P;
}
