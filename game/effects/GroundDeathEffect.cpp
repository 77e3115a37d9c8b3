#include "game/effects/GroundDeathEffect.h"

#include "engine/data/Reflection.h"

void GroundDeathEffect::Present(TessilColor playerColor, engine::Vector3 pos, engine::Vector3 normal,
                                engine::Vector2 velocity) {
    _last = Presentation{playerColor, pos, normal, velocity};
    ++_presentCount;
}

DICHROMA_COMPONENT(GroundDeathEffect)
