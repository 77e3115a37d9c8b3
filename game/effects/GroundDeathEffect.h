#pragma once
// GroundDeathEffect: the ground's reaction when the character dies on it: a smoke ring, a ring of
// displacement particles and 11 debris pieces in the character's colour.
//
//   Present(colour, pos, normal, velocity)   called by PlayerController at each deadly contact;
//                                            velocity is not used by the effect.
//     smoke: 5 at pos + normal x 0.05 + (0.08, 0, 0), outwards at 0.4..1 units/s
//     displacement: 5 at pos + normal x 0.05, outwards at 2.5 units/s
//     debris: a burst of hit speed 7 without carry (11 pieces)
//
// LastPresentation() and PresentCount() keep the latest call for those who watch the effect.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/TessilColor.h"

class GroundHitDebrisManager;
namespace engine {
template <class T>
class TypeInfo;
}

class GroundDeathEffect : public engine::Behaviour {
public:
    static constexpr float kDeathHitVelocity = 7.0f;
    struct Presentation {
        TessilColor playerColor = TessilColor::Undefined;
        engine::Vector3 pos{};
        engine::Vector3 normal{};
        engine::Vector2 velocity{};
    };

    static void Describe(engine::TypeInfo<GroundDeathEffect>& t);

    void Present(TessilColor playerColor, engine::Vector3 pos, engine::Vector3 normal, engine::Vector2 velocity);

    const Presentation& LastPresentation() const { return _last; }
    int PresentCount() const { return _presentCount; }

    void Awake() override;

    engine::Ref<GroundHitDebrisManager> _groundHitDebrisManager;
    engine::Ref<engine::ParticleSystem> _displacementPS;
    engine::Ref<engine::ParticleSystem> _smokePS;

private:
    engine::ParticleSystem::EmitParams _emitParams;
    Presentation _last;
    int _presentCount = 0;
};
