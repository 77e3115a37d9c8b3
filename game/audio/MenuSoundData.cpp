/*
 * Registers the clip fields of the menu sounds by name, so that a generic reader can fill the
 * struct from JSON without code written for it.
 */
#include "game/audio/MenuSoundData.h"

#include "engine/data/Reflection.h"

void MenuSoundData::Describe(engine::TypeInfo<MenuSoundData>& t) {
    // Each string is the key looked up in the asset, so renaming one here means renaming it in the
    // JSON too.
    t.Field("ButtonClickAudioClip", &MenuSoundData::ButtonClickAudioClip)
        .Field("MenuMoveTransitionAudioClip", &MenuSoundData::MenuMoveTransitionAudioClip)
        .Field("Woosh0AudioClip", &MenuSoundData::Woosh0AudioClip)
        .Field("Woosh1AudioClip", &MenuSoundData::Woosh1AudioClip)
        .Field("Objective0AudioClip", &MenuSoundData::Objective0AudioClip)
        .Field("Objective1AudioClip", &MenuSoundData::Objective1AudioClip)
        .Field("Objective2AudioClip", &MenuSoundData::Objective2AudioClip)
        .Field("Objective3AudioClip", &MenuSoundData::Objective3AudioClip)
        .Field("LevelProgressAudioClip", &MenuSoundData::LevelProgressAudioClip)
        .Field("RevealObjectivesAudioClip", &MenuSoundData::RevealObjectivesAudioClip)
        .Field("UnlockLockAudioClip", &MenuSoundData::UnlockLockAudioClip);
}
DICHROMA_DESCRIBED(MenuSoundData)
