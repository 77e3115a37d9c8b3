/*
 * Swaps a separate saved state into engine::Random for the life of a Scope and puts the caller's
 * state back afterwards.
 */
#include "game/audio/SoundRandom.h"

#include "game/core/SingletonRegistry.h"

namespace {

// Seeding overwrites the shared generator, so its state is saved first and restored once the
// seeded state has been copied.
engine::RandomState InitialState() {
    engine::RandomState saved = engine::Random::state();
    engine::Random::InitState(SoundRandom::kSeed);
    engine::RandomState sound = engine::Random::state();
    engine::Random::SetState(saved);
    return sound;
}

engine::RandomState& SoundState() {
    static engine::RandomState state = [] {
        singleton_detail::RegisterReset(&SoundRandom::Reset);
        return InitialState();
    }();
    return state;
}

}  // namespace

SoundRandom::Scope::Scope() : _game(engine::Random::state()) { engine::Random::SetState(SoundState()); }

SoundRandom::Scope::~Scope() {
    SoundState() = engine::Random::state();
    engine::Random::SetState(_game);
}

void SoundRandom::Reset() { SoundState() = InitialState(); }
