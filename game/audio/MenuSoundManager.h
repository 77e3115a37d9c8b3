#pragma once
// MenuSoundManager: plays the menu sounds (clicks, screen moves, objective and unlock jingles) from
// the MenuSoundData asset, on a source of its own. Lives for the whole run, so a sound started just
// before a scene change plays to its end.
//
//   MenuSoundManager::Instance()->PlayButtonClick();
//
// Each sound is a one-shot at LocalSettings.SoundVolume × its scale: click 1, menu move 0.1,
// wooshes 0.9, objectives 1.2, level progress 0.5, reveal objectives 0.7, unlock 1.1.
// PlayObjectiveSound(i) plays objective i for 0..3 and nothing otherwise. The source follows
// LocalSettings.SoundVolumeHasChangedEvent. A missing or broken asset logs its error once at
// creation and the menus stay silent.
#include "game/audio/MenuSoundData.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T> class TypeInfo;
}

class MenuSoundManager : public PersistentSingleton<MenuSoundManager> {
public:
    static constexpr const char* kMenuSoundDataFileName = "Sounds/MenuSoundData";

    static void Describe(engine::TypeInfo<MenuSoundManager>& t);

    void PlayButtonClick();
    void PlayMenuMoveTransition();
    void PlayWoosh0Sound();
    void PlayWoosh1Sound();
    void PlayObjective0Sound();
    void PlayObjective1Sound();
    void PlayObjective2Sound();
    void PlayObjective3Sound();
    void PlayObjectiveSound(int i);
    void PlayLevelProgress();
    void PlayRevealObjectives();
    void PlayUnlockLock();

    engine::AudioSource* audioSource() const { return _audioSource; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Play(engine::AudioClip* clip, float volumeScale);
    void OnSoundVolumeHasChanged(float volume);

    engine::AudioSource* _audioSource = nullptr;
    void LoadMenuSoundData();

    MenuSoundData _menuSoundData;
    bool _hasMenuSoundData = false;
};
