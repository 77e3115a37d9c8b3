#pragma once
// SoundWorld: the shipped game scene "Main" (its Sound object, player and run) on a small flat
// fixture level (tests/fixtures/audio/flat.tmj, played as "Level-0-2"), headless, with progress in a
// temporary folder. Frames are 1/60 s; one frame has run after creation.
//
//   SoundWorld world;
//   world.sounds->PlayCrystalPickupSound();
//   world.Frames(3);
#include <string>

#include "engine/platform/HeadlessEngine.h"
#include "support/TempFolder.h"

class FlyingSoundController;
class GameSoundManager;
class MusicManager;
class PitchIncreasingSoundController;
class SkatingSoundController;

class SoundWorld {
public:
    SoundWorld();
    ~SoundWorld();
    SoundWorld(const SoundWorld&) = delete;
    SoundWorld& operator=(const SoundWorld&) = delete;

    void Frames(int n = 1) { engine.Step(n); }

    TempFolder folder;
    engine::HeadlessEngine engine;
    GameSoundManager* sounds = nullptr;
    FlyingSoundController* flying = nullptr;
    SkatingSoundController* skating = nullptr;
    PitchIncreasingSoundController* coins = nullptr;
    MusicManager* music = nullptr;
};
