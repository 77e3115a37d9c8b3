/*
 * Runs one timed sequence per activation. It starts in OnEnable rather than Start so that a pooled
 * label, switched on again for another use, gets a fresh lifetime.
 */
#include "game/hud/BonusIndicator.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ObjectPool.h"

void BonusIndicator::Describe(engine::TypeInfo<BonusIndicator>& t) {
    t.Field("_lifeDuration", &BonusIndicator::_lifeDuration);
}

DICHROMA_COMPONENT(BonusIndicator)

void BonusIndicator::OnEnable() { StartSequence(Live(), "Live"); }

engine::Sequence BonusIndicator::Live() {
    co_await engine::WaitForSeconds{_lifeDuration};
    engine::PooledObject* pooled = gameObject().GetComponent<engine::PooledObject>();
    // Recycling needs both a pool and a copy made by it; an object placed directly in a scene is
    // destroyed instead.
    if (pooled && pooled->Pool() && pooled->IsPooledCopy())
        pooled->Pool()->Recycle(gameObject());
    else
        engine::Object::Destroy(&gameObject());
}
