/*
 * Sets the enabled state of the listed behaviours from the object's visibility, skipping
 * references that resolve to nothing; the switch-off in Awake raises no event.
 */
#include "game/effects/EnableOnVisible.h"

#include "engine/data/Reflection.h"

void EnableOnVisible::Describe(engine::TypeInfo<EnableOnVisible>& t) {
    t.Field("_components", &EnableOnVisible::_components);
}

DICHROMA_COMPONENT(EnableOnVisible)

void EnableOnVisible::Awake() {
    for (auto& c : _components)
        if (engine::Behaviour* b = c.Get()) b->SetEnabled(false);
}

void EnableOnVisible::Apply(bool visible) {
    for (auto& c : _components)
        if (engine::Behaviour* b = c.Get()) b->SetEnabled(visible);
    VisibilityChangedEvent.Raise(visible);
}
