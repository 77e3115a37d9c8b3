/*
 * Filters trigger entries by the layer of the other collider's object and raises the finish event
 * for those in the mask.
 */
#include "game/gameplay/LevelFinish.h"

#include "engine/data/Reflection.h"

#include "engine/base/GameObject.h"
#include "engine/physics/Collider2D.h"

void LevelFinish::OnTriggerEnter2D(engine::Collider2D& other) {
    const int layer = other.gameObject().layer;
    // Shifting by a negative count or past bit 31 is undefined, so the range is tested first;
    // layer 3 tests mask value 8, and a mask of 0 accepts nothing.
    if (layer < 0 || layer > 31 || (_playerLayerMask & (1 << layer)) == 0) return;
    PlayerDidEnterFinishEvent.Raise();
}

void LevelFinish::Describe(engine::TypeInfo<LevelFinish>& t) { t.Field("_playerLayerMask", &LevelFinish::_playerLayerMask); }

DICHROMA_COMPONENT(LevelFinish)
