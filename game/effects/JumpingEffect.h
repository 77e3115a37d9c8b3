#pragma once
// JumpingEffect: a puff at the character on each jump: the first jump (no jump since grounded
// when it is reported) into _jump0PS, any later one into _jump1PS, each with its own size.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class PlayerJump;
namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class JumpingEffect : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<JumpingEffect>& t);
    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::ParticleSystem> _jump0PS;
    engine::Ref<engine::ParticleSystem> _jump1PS;
    engine::Ref<PlayerJump> _playerJump;
    engine::Ref<engine::Transform> _player;
    float _jump0ParticleSize = 1.0f;
    float _jump1ParticleSize = 1.0f;
    float _lifeTime = 1.0f;
    engine::Color _color = engine::Color::white();

private:
    void OnPlayerDidJump(int jumpCount);
    engine::ParticleSystem::EmitParams _jump0EmitParams;
    engine::ParticleSystem::EmitParams _jump1EmitParams;
    bool _subscribed = false;
};
