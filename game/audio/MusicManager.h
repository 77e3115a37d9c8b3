#pragma once
// MusicManager: plays one music track at a time for the whole run of the program.
//
//   MusicManager::Instance()->FadeToMusic(track, 0.8f, /*loop*/ true, /*randomStartPosition*/ true);
//   MusicManager::Instance()->FadeToNothing();     // cuts the music at once
//
// A new track fades the current one out at 8 per second (scaled time); below 0.01 the new one goes
// on the source, at a random point of its first half when asked (else at 0), and fades in at 2 per
// second up to the requested volume. Asking for the track that plays only changes its target volume
// (lower: at once; higher: fading) and loop flag. Source volume = music setting × track volume.
// A music setting under 0.01 stops the source; raising it again plays the current track. A track
// change while the setting is 0 puts the track on the source without playing it.
// Fades stand still while the time scale is 0.
//
// MusicTrackDidChangeEvent(name) is raised whenever the source gets another track (its clip name),
// or loses it ("" for none); scripted runs report it.
#include <string_view>

#include "engine/base/Event.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T> class TypeInfo;
}

class MusicManager : public PersistentSingleton<MusicManager> {
public:
    static constexpr float kFadeOutSpeed = 8.0f;
    static constexpr float kFadeInSpeed = 2.0f;
    static constexpr float kSilentVolume = 0.01f;

    static void Describe(engine::TypeInfo<MusicManager>& t);

    static inline engine::Event<void(std::string_view track)> MusicTrackDidChangeEvent;

    void FadeToMusic(engine::AudioClip* musicAudioClip, float volume, bool loop, bool randomStartPosition);
    void FadeToNothing();

    engine::AudioClip* CurrentMusicAudioClip() const;
    engine::AudioClip* NextMusicAudioClip() const { return _nextMusicAudioClip; }
    engine::AudioSource* audioSource() const { return _audioSource; }
    float MusicTrackVolume() const { return _musicTrackVolume; }
    float MaxMusicTrackVolume() const { return _maxMusicTrackVolume; }
    float GlobalMusicVolume() const { return _globalMusicVolume; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMusicVolumeHasChanged(float volume);
    void PutTrackOnSource(engine::AudioClip* clip);

    engine::AudioClip* _nextMusicAudioClip = nullptr;
    engine::AudioSource* _audioSource = nullptr;
    float _maxMusicTrackVolume = 0.0f;
    float _musicTrackVolume = 0.0f;
    float _globalMusicVolume = 0.0f;
    bool _loopNextTrack = true;
    bool _randomStartPosition = true;
};
