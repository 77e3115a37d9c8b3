/*
 * Takes a snapshot of the child regions once at creation, then answers position queries by
 * scanning that list from the front.
 */
#include "game/gameplay/RangeRegionManager.h"

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/TutorialRegion.h"

void RangeRegionManager::Describe(engine::TypeInfo<RangeRegionManager>&) {}

DICHROMA_COMPONENT(RangeRegionManager)

void RangeRegionManager::Awake() {
    _regions.clear();
    engine::Transform& own = transform();
    // Children added after Awake are not picked up.
    for (int i = 0; i < own.childCount(); ++i)
        if (TutorialRegion* region = own.GetChild(i)->gameObject().GetComponent<TutorialRegion>())
            _regions.emplace_back(region);
}

TutorialRegion* RangeRegionManager::RangeRegionForPosition(float x) const {
    // Each reference is resolved per query, so one that has become null is skipped.
    for (const engine::Ref<TutorialRegion>& ref : _regions)
        if (TutorialRegion* region = ref.Get(); region != nullptr && region->Contains(x)) return region;
    return nullptr;
}
