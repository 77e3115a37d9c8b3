#pragma once
// PlayerColorSwitchEffect: one large soft particle at the character on every colour switch
// (not on the initial colour assignment), moving on with 0.9 of the body's velocity.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/TessilColor.h"

class PlayerColor;
namespace engine {
template <class T>
class TypeInfo;
}

class PlayerColorSwitchEffect : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<PlayerColorSwitchEffect>& t);
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<PlayerColor> _playerColor;
    engine::Ref<engine::ParticleSystem> _switchPS;
    engine::Ref<engine::Rigidbody2D> _body;
    float _size = 3.0f;
    float _lifeTime = 0.5f;
    engine::Color _color{1.0f, 1.0f, 1.0f, 0.6f};

private:
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);
    engine::ParticleSystem::EmitParams _emitParams;
};
