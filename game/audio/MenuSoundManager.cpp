/*
 * Plays menu sounds as one-shots on a source that the manager adds to its own object. Awake
 * creates the source, loads the clips from the asset and then follows the volume setting. The
 * public play methods fetch a clip from the loaded data and pass it to Play with a fixed scale. If
 * loading fails, the clips come out as null and Play ignores them, so callers need no check.
 */
#include "game/audio/MenuSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "game/audio/MenuSoundData.h"
#include "game/core/LocalSettings.h"

void MenuSoundManager::Describe(engine::TypeInfo<MenuSoundManager>& t) {
    // Methods are registered here and no fields, since the clips come from the asset and not from
    // the scene data.
    t.Method("PlayButtonClick", &MenuSoundManager::PlayButtonClick)
        .Method("PlayMenuMoveTransition", &MenuSoundManager::PlayMenuMoveTransition)
        .Method("PlayWoosh0Sound", &MenuSoundManager::PlayWoosh0Sound)
        .Method("PlayWoosh1Sound", &MenuSoundManager::PlayWoosh1Sound)
        .Method("PlayObjective0Sound", &MenuSoundManager::PlayObjective0Sound)
        .Method("PlayObjective1Sound", &MenuSoundManager::PlayObjective1Sound)
        .Method("PlayObjective2Sound", &MenuSoundManager::PlayObjective2Sound)
        .Method("PlayObjective3Sound", &MenuSoundManager::PlayObjective3Sound)
        .Method("PlayObjectiveSound", &MenuSoundManager::PlayObjectiveSound)
        .Method("PlayLevelProgress", &MenuSoundManager::PlayLevelProgress)
        .Method("PlayRevealObjectives", &MenuSoundManager::PlayRevealObjectives)
        .Method("PlayUnlockLock", &MenuSoundManager::PlayUnlockLock);
}
DICHROMA_COMPONENT(MenuSoundManager)

void MenuSoundManager::Awake() {
    _audioSource = gameObject().AddComponent<engine::AudioSource>();
    // The three bypass flags keep a scene's effects and reverb from colouring the menu sounds.
    _audioSource->bypassEffects = true;
    _audioSource->bypassListenerEffects = true;
    _audioSource->bypassReverbZones = true;
    LoadMenuSoundData();
    // Set directly because the event reports only later changes.
    _audioSource->SetVolume(LocalSettings::SoundVolume());
    LocalSettings::SoundVolumeHasChangedEvent.Add(this, &MenuSoundManager::OnSoundVolumeHasChanged);
}

// The asset is read into the manager's own copy (it lives as long as the manager does).
void MenuSoundManager::LoadMenuSoundData() {
    const std::string name = engine::AudioClip::SoundsResourceName(kMenuSoundDataFileName);
    std::string error;
    std::optional<engine::Json> json = engine::Resources::LoadJson(name, error);
    if (!json) {
        engine::Log::Error("{}; the menus stay silent", error);
        return;
    }
    // The context carries the asset's path into the read and brings the error text back out if it
    // fails.
    engine::ReadContext context;
    context.where = engine::Resources::DisplayPath(name, ".json");
    if (!engine::ReadDescribed(engine::DescriptionOf<MenuSoundData>(), &_menuSoundData, *json, context)) {
        engine::Log::Error("{}; the menus stay silent", context.error);
        // The read writes straight into the member, so a failure part of the way through could
        // leave some clips set; the reset makes them all null again.
        _menuSoundData = MenuSoundData{};
        return;
    }
    // Reached only after a complete read; both early returns leave the flag false.
    _hasMenuSoundData = true;
}

// Unsubscribes first, while the object is still whole, then lets the base class do its own part.
void MenuSoundManager::OnDestroy() {
    LocalSettings::SoundVolumeHasChangedEvent.Remove(this, &MenuSoundManager::OnSoundVolumeHasChanged);
    PersistentSingleton<MenuSoundManager>::OnDestroy();
}

void MenuSoundManager::OnSoundVolumeHasChanged(float volume) {
    if (_audioSource) _audioSource->SetVolume(volume);
}

// Tests both pointers, which makes a missing asset or a null clip silent for every caller.
void MenuSoundManager::Play(engine::AudioClip* clip, float volumeScale) {
    if (_audioSource && clip) _audioSource->PlayOneShot(clip, volumeScale);
}

// Gives null until the asset has loaded. It is a macro because it takes a member's name as its
// argument, and it is undefined again after its last use.
#define MENU_CLIP(field) (_hasMenuSoundData ? _menuSoundData.field : nullptr)

void MenuSoundManager::PlayButtonClick() { Play(MENU_CLIP(ButtonClickAudioClip), 1.0f); }
void MenuSoundManager::PlayMenuMoveTransition() { Play(MENU_CLIP(MenuMoveTransitionAudioClip), 0.1f); }
void MenuSoundManager::PlayWoosh0Sound() { Play(MENU_CLIP(Woosh0AudioClip), 0.9f); }
void MenuSoundManager::PlayWoosh1Sound() { Play(MENU_CLIP(Woosh1AudioClip), 0.9f); }
// A scale above 1 lifts the objective sounds over the setting: at a setting of 0.5 they play at
// 0.6.
void MenuSoundManager::PlayObjective0Sound() { Play(MENU_CLIP(Objective0AudioClip), 1.2f); }
void MenuSoundManager::PlayObjective1Sound() { Play(MENU_CLIP(Objective1AudioClip), 1.2f); }
void MenuSoundManager::PlayObjective2Sound() { Play(MENU_CLIP(Objective2AudioClip), 1.2f); }
void MenuSoundManager::PlayObjective3Sound() { Play(MENU_CLIP(Objective3AudioClip), 1.2f); }
void MenuSoundManager::PlayLevelProgress() { Play(MENU_CLIP(LevelProgressAudioClip), 0.5f); }
void MenuSoundManager::PlayRevealObjectives() { Play(MENU_CLIP(RevealObjectivesAudioClip), 0.7f); }
void MenuSoundManager::PlayUnlockLock() { Play(MENU_CLIP(UnlockLockAudioClip), 1.1f); }

#undef MENU_CLIP

// An index outside 0 to 3 is ignored, so a caller may pass one without checking it.
void MenuSoundManager::PlayObjectiveSound(int i) {
    switch (i) {
        case 0: PlayObjective0Sound(); break;
        case 1: PlayObjective1Sound(); break;
        case 2: PlayObjective2Sound(); break;
        case 3: PlayObjective3Sound(); break;
        default: break;
    }
}
