#pragma once
// MenuSoundData: the eleven clips of the menu sounds, a data asset kept with the sounds
// ("Sounds/MenuSoundData" is content/sounds/MenuSoundData.json). Each clip is a sound name, or null
// for none (that sound is then silent).
//
//   {"ButtonClickAudioClip": "menu/ButtonClick", "Woosh0AudioClip": "menu/Woosh0", ...}
#include "engine/audio/AudioClip.h"

namespace engine {
template <class T> class TypeInfo;
}

struct MenuSoundData {
    static void Describe(engine::TypeInfo<MenuSoundData>& t);

    engine::AudioClip* ButtonClickAudioClip = nullptr;
    engine::AudioClip* MenuMoveTransitionAudioClip = nullptr;
    engine::AudioClip* Woosh0AudioClip = nullptr;
    engine::AudioClip* Woosh1AudioClip = nullptr;
    engine::AudioClip* Objective0AudioClip = nullptr;
    engine::AudioClip* Objective1AudioClip = nullptr;
    engine::AudioClip* Objective2AudioClip = nullptr;
    engine::AudioClip* Objective3AudioClip = nullptr;
    engine::AudioClip* LevelProgressAudioClip = nullptr;
    engine::AudioClip* RevealObjectivesAudioClip = nullptr;
    engine::AudioClip* UnlockLockAudioClip = nullptr;
};
