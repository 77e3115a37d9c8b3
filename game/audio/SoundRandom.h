#pragma once
// SoundRandom: the random stream of the sounds (which footstep, which pitch, where a track starts),
// kept apart from the game's own stream so that adding, removing or muting a sound never changes
// what else the game draws at random (effects, tiles, platform colours).
//
//   { SoundRandom::Scope scope; clip = _stepAudioClipPicker->PickRandomObject(); }   // engine::Random
//                                                                                    // inside draws from it
// The stream starts from the same seed whenever the engine runtime is reset, so runs repeat.
#include "engine/base/Random.h"

class SoundRandom {
public:
    static constexpr uint32_t kSeed = 0x50554E44;  // "SOUND", any fixed value

    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        engine::RandomState _game;
    };

    static void Reset();
};
