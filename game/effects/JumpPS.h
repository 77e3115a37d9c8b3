#pragma once
// JumpPS: on each jump, moves the particle system on its own object to the character and emits
// one particle with that system's own settings.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class PlayerJump;
namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class JumpPS : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<JumpPS>& t);
    void Start() override;
    void OnDestroy() override;

    engine::Ref<PlayerJump> _playerJump;
    engine::Ref<engine::Transform> _player;

private:
    void OnPlayerDidJump(int jumpCount);
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool _subscribed = false;
};
