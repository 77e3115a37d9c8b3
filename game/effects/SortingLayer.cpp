/*
 * Registers the component and binds its two fields to the names that reflection exposes.
 */
#include "game/effects/SortingLayer.h"

#include "engine/data/Reflection.h"

void SortingLayer::Describe(engine::TypeInfo<SortingLayer>& t) {
    t.Field("sortingLayerName", &SortingLayer::sortingLayerName).Field("sortingOrder", &SortingLayer::sortingOrder);
}

DICHROMA_COMPONENT(SortingLayer)
