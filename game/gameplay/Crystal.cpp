/*
 * Connects the shared pickup behaviour to the crystal manager; without a manager the crystal stays
 * unregistered.
 */
#include "game/gameplay/Crystal.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/CrystalManager.h"

void Crystal::RegisterWithManager() {
    if (CrystalManager* manager = CrystalManager::Instance()) manager->RegisterCrystal(*this);
}

void Crystal::Describe(engine::TypeInfo<Crystal>& t) { t.Base<AnimatedPickup>(); }

DICHROMA_COMPONENT(Crystal)
