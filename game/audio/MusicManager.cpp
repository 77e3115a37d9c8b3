/*
 * Plays one music track at a time and changes tracks through silence. FadeToMusic mostly records a
 * request, and Update carries it out over the following frames: it lowers the old track, swaps the
 * clip, then raises the new one. A non-null _nextMusicAudioClip marks the fading-out phase.
 */
#include "game/audio/MusicManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/audio/SoundRandom.h"
#include "game/core/LocalSettings.h"

void MusicManager::Describe(engine::TypeInfo<MusicManager>& t) {
    t.Method("FadeToNothing", &MusicManager::FadeToNothing);
}
DICHROMA_COMPONENT(MusicManager)

void MusicManager::Awake() {
    _loopNextTrack = true;
    _randomStartPosition = true;
    _audioSource = gameObject().AddComponent<engine::AudioSource>();
    _audioSource->bypassEffects = true;
    _audioSource->bypassListenerEffects = true;
    _audioSource->bypassReverbZones = true;
    _audioSource->SetLoop(true);
    _audioSource->SetVolume(0.0f);
    _globalMusicVolume = LocalSettings::MusicVolume();
    LocalSettings::MusicVolumeHasChangedEvent.Add(this, &MusicManager::OnMusicVolumeHasChanged);
}

void MusicManager::OnDestroy() {
    LocalSettings::MusicVolumeHasChangedEvent.Remove(this, &MusicManager::OnMusicVolumeHasChanged);
    PersistentSingleton<MusicManager>::OnDestroy();
}

engine::AudioClip* MusicManager::CurrentMusicAudioClip() const { return _audioSource ? _audioSource->clip() : nullptr; }

// Returns early for the same clip, so the event is raised only on a real change. Callers must have
// checked _audioSource.
void MusicManager::PutTrackOnSource(engine::AudioClip* clip) {
    if (_audioSource->clip() == clip) return;
    _audioSource->SetClip(clip);
    MusicTrackDidChangeEvent.Raise(clip ? std::string_view(clip->name()) : std::string_view());
}

void MusicManager::FadeToMusic(engine::AudioClip* musicAudioClip, float volume, bool loop, bool randomStartPosition) {
    if (_audioSource == nullptr) return;
    // Null cuts the music at once and drops a waiting track. The clip then equals the argument, so
    // the next test is skipped and only volume and loop are stored.
    if (musicAudioClip == nullptr) {
        PutTrackOnSource(nullptr);
        _nextMusicAudioClip = nullptr;
    }
    if (_audioSource->clip() != musicAudioClip) {
        _nextMusicAudioClip = musicAudioClip;
        _randomStartPosition = randomStartPosition;
    }
    _maxMusicTrackVolume = volume;
    _loopNextTrack = loop;
}

void MusicManager::FadeToNothing() { FadeToMusic(nullptr, 0.0f, false, false); }

void MusicManager::Update() {
    if (_audioSource == nullptr) return;
    const float dt = engine::Time::deltaTime();
    if (_nextMusicAudioClip != nullptr) {
        // At 8 per second a track at 0.8 is silent after about 0.1 s.
        _musicTrackVolume = std::clamp(_musicTrackVolume - kFadeOutSpeed * dt, 0.0f, 1.0f);
        if (_musicTrackVolume < kSilentVolume) {
            engine::AudioClip* next = _nextMusicAudioClip;
            // Cleared before the change event is raised, so a listener no longer sees this track
            // as waiting.
            _nextMusicAudioClip = nullptr;
            PutTrackOnSource(next);
            float start = 0.0f;
            if (_randomStartPosition) {
                SoundRandom::Scope scope;
                // A track of 120 s starts somewhere between 0 and 60 s.
                start = engine::Random::Range(0.0f, next->length() / 2.0f);
            }
            _audioSource->SetTime(start);
            // With the setting at zero the clip is only placed; OnMusicVolumeHasChanged starts it
            // once the setting is raised.
            if (_globalMusicVolume > kSilentVolume) {
                _audioSource->Play();
                _audioSource->SetLoop(_loopNextTrack);
            }
        }
    } else if (_audioSource->clip() != nullptr) {
        // Rising from 0 to 0.8 takes 0.4 s, and the min stops it from overshooting. A lower target
        // is taken at once.
        if (_maxMusicTrackVolume > _musicTrackVolume)
            _musicTrackVolume = std::min(_musicTrackVolume + kFadeInSpeed * dt, _maxMusicTrackVolume);
        else
            _musicTrackVolume = _maxMusicTrackVolume;
    } else {
        _musicTrackVolume = _maxMusicTrackVolume;
    }
    _audioSource->SetVolume(_globalMusicVolume * _musicTrackVolume);
}

void MusicManager::OnMusicVolumeHasChanged(float volume) {
    if (_audioSource != nullptr) {
        // The isPlaying test below keeps a volume change from restarting a track that is already
        // running.
        if (volume < kSilentVolume)
            _audioSource->Stop();
        else if (_audioSource->clip() != nullptr && !_audioSource->isPlaying())
            _audioSource->Play();
    }
    _globalMusicVolume = volume;
}
