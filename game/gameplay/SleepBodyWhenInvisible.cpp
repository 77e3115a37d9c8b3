/*
 * Puts the referenced body to sleep when the invisibility notice arrives, and does nothing if no
 * body is set.
 */
#include "game/gameplay/SleepBodyWhenInvisible.h"

#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

void SleepBodyWhenInvisible::OnBecameInvisible() {
    if (_body) _body->Sleep();
}

void SleepBodyWhenInvisible::Describe(engine::TypeInfo<SleepBodyWhenInvisible>& t) {
    t.Field("_body", &SleepBodyWhenInvisible::_body);
}

DICHROMA_COMPONENT(SleepBodyWhenInvisible)
