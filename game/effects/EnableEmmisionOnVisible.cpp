/*
 * Writes one on/off flag to the emission of each listed particle system that still resolves, at
 * creation and on each visibility change.
 */
#include "game/effects/EnableEmmisionOnVisible.h"

#include "engine/data/Reflection.h"

void EnableEmmisionOnVisible::Describe(engine::TypeInfo<EnableEmmisionOnVisible>& t) {
    t.Field("_particleSystems", &EnableEmmisionOnVisible::_particleSystems);
}

DICHROMA_COMPONENT(EnableEmmisionOnVisible)

void EnableEmmisionOnVisible::Apply(bool on) {
    for (auto& ps : _particleSystems)
        if (engine::ParticleSystem* system = ps.Get()) system->emissionEnabled = on;
}
