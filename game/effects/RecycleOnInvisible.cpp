/*
 * Hands the referenced object to the pool recorded on its own PooledObject marker, or to the main
 * pool when there is no marker or no pool on it; an empty reference does nothing.
 */
#include "game/effects/RecycleOnInvisible.h"

#include "engine/data/Reflection.h"
#include "engine/platform/ObjectPool.h"

void RecycleOnInvisible::Describe(engine::TypeInfo<RecycleOnInvisible>& t) {
    t.Field("_target", &RecycleOnInvisible::_target);
}

DICHROMA_COMPONENT(RecycleOnInvisible)

void RecycleOnInvisible::OnBecameInvisible() {
    engine::GameObject* target = _target.Get();
    if (!target) return;
    const engine::PooledObject* marker = target->GetComponent<engine::PooledObject>();
    engine::ObjectPool* pool = marker ? marker->Pool() : nullptr;
    (pool ? *pool : engine::ObjectPool::Main()).Recycle(*target);
}
