/*
 * Connects the shared pickup behaviour to the extra star manager; without a manager the star stays
 * unregistered.
 */
#include "game/gameplay/ExtraStar.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/ExtraStarManager.h"

void ExtraStar::RegisterWithManager() {
    if (ExtraStarManager* manager = ExtraStarManager::Instance()) manager->RegisterExtraStar(*this);
}

void ExtraStar::Describe(engine::TypeInfo<ExtraStar>& t) { t.Base<AnimatedPickup>(); }

DICHROMA_COMPONENT(ExtraStar)
