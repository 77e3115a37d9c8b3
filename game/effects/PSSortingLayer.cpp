/*
 * Registers the marker's two sorting values by name and adds no per-frame work.
 */
#include "game/effects/PSSortingLayer.h"

#include "engine/data/Reflection.h"

void PSSortingLayer::Describe(engine::TypeInfo<PSSortingLayer>& t) {
    t.Field("sortingLayerName", &PSSortingLayer::sortingLayerName).Field("sortingOrder", &PSSortingLayer::sortingOrder);
}

DICHROMA_COMPONENT(PSSortingLayer)
