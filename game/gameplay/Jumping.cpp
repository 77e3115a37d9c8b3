/*
 * Computes the height afresh from level time each frame, so no error builds up.
 */
#include "game/gameplay/Jumping.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void Jumping::Start() { _startPosition = transform().position(); }

void Jumping::Update() {
    engine::Vector3 p = transform().position();
    // The sine first peaks at about 0.785 seconds, giving start + 0.4.
    p.y = _startPosition.y + kHeight * std::sin(kAngularSpeed * engine::Time::timeSinceLevelLoad());
    transform().SetPosition(p);
}

void Jumping::Describe(engine::TypeInfo<Jumping>&) {}

DICHROMA_COMPONENT(Jumping)
