#pragma once
// GroundDeathEffect: the ground's reaction when the character dies on it.
//
//   Present(colour, pos, normal, velocity)   called by PlayerController at each deadly contact;
//                                            velocity is not used by the effect.
//
// The smoke, displacement and debris emission belongs with the particle systems; until they
// exist this component keeps the latest presentation (LastPresentation, PresentCount) so that
// the call can be observed.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "game/gameplay/TessilColor.h"

class GroundDeathEffect : public engine::Behaviour {
public:
    struct Presentation {
        TessilColor playerColor = TessilColor::Undefined;
        engine::Vector3 pos{};
        engine::Vector3 normal{};
        engine::Vector2 velocity{};
    };

    void Present(TessilColor playerColor, engine::Vector3 pos, engine::Vector3 normal, engine::Vector2 velocity);

    const Presentation& LastPresentation() const { return _last; }
    int PresentCount() const { return _presentCount; }

private:
    Presentation _last;
    int _presentCount = 0;
};
