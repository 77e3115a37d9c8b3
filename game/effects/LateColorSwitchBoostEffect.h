#pragma once
// LateColorSwitchBoostEffect: a short spray after each late colour switch boost: for _duration
// seconds of physics steps, one particle every third step at the body position plus its velocity
// x _offsetXMul, flying off in a random direction. Overlapping boosts run overlapping sprays
// (up to kMaxSprays at once, kept in a fixed table: a boost allocates nothing).
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

class LateColorSwitchBoost;
namespace engine {
template <class T>
class TypeInfo;
}

class LateColorSwitchBoostEffect : public engine::Behaviour {
public:
    static constexpr int kMaxSprays = 8;
    static void Describe(engine::TypeInfo<LateColorSwitchBoostEffect>& t);
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    int RunningSprays() const;

    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<LateColorSwitchBoost> _lateColorSwitchBoost;
    engine::Ref<engine::Rigidbody2D> _body;
    float _size = 4.0f;
    float _lifeTime = 0.8f;
    float _offsetXMul = 0.1f;
    float _duration = 0.2f;

private:
    struct Spray {
        bool running = false;
        float elapsed = 0.0f;
        int step = 0;
    };
    void OnLateColorSwitchBoost();
    // One physics step of a spray: emits on every third step, ends after _duration.
    void Advance(Spray& spray);
    Spray _sprays[kMaxSprays];
    engine::ParticleSystem::EmitParams _emitParams;
    bool _subscribed = false;
};
