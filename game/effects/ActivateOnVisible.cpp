/*
 * Switches the listed objects on and off with this object's visibility.
 */
#include "game/effects/ActivateOnVisible.h"

#include "engine/data/Reflection.h"

void ActivateOnVisible::Describe(engine::TypeInfo<ActivateOnVisible>& t) {
    t.Field("_objects", &ActivateOnVisible::_objects);
}

DICHROMA_COMPONENT(ActivateOnVisible)

void ActivateOnVisible::Apply(bool active) {
    // Its own object is left out, since once inactive it could not become visible again.
    for (auto& o : _objects)
        if (engine::GameObject* go = o.Get(); go && go != &gameObject()) go->SetActive(active);
}
