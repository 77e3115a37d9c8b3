/*
 * Makes a single decision when the scene starts: which clip, if any, to hand to the MusicManager.
 * The settings come in through the names registered in Describe or through Setup, and Start reads
 * them once, so a Setup call after Start has no effect on the music.
 */
#include "game/audio/MusicStarter.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/base/Random.h"
#include "engine/data/Reflection.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundRandom.h"

void MusicStarter::Describe(engine::TypeInfo<MusicStarter>& t) {
    t.Field("_musicAudioClips", &MusicStarter::_musicAudioClips)
        .Field("_volume", &MusicStarter::_volume)
        .Field("_loop", &MusicStarter::_loop)
        .Field("_randomStartPosition", &MusicStarter::_randomStartPosition)
        .Field("_startOnlyIfNotAlreadyPlaying", &MusicStarter::_startOnlyIfNotAlreadyPlaying);
}
DICHROMA_COMPONENT(MusicStarter)

void MusicStarter::Setup(std::vector<engine::AudioClip*> musicAudioClips, float volume, bool loop,
                         bool randomStartPosition, bool startOnlyIfNotAlreadyPlaying) {
    _musicAudioClips = std::move(musicAudioClips);
    _volume = volume;
    _loop = loop;
    _randomStartPosition = randomStartPosition;
    _startOnlyIfNotAlreadyPlaying = startOnlyIfNotAlreadyPlaying;
}

void MusicStarter::Start() {
    MusicManager* manager = MusicManager::Instance();
    if (manager == nullptr || _musicAudioClips.empty()) return;
    if (_startOnlyIfNotAlreadyPlaying) {
        // The pending track decides before the playing one. If A plays while B is pending, a list
        // holding only A does not count as playing and a new fade starts.
        engine::AudioClip* current = manager->NextMusicAudioClip();
        if (current == nullptr) current = manager->CurrentMusicAudioClip();
        if (current != nullptr &&
            std::find(_musicAudioClips.begin(), _musicAudioClips.end(), current) != _musicAudioClips.end())
            return;
    }
    int index = 0;
    {
        // The scope ends with this block, so it covers the draw alone and not FadeToMusic.
        SoundRandom::Scope scope;
        // The empty list has already returned above, so the size is at least 1 here. The result
        // indexes the vector unchecked.
        index = engine::Random::Range(0, static_cast<int>(_musicAudioClips.size()));
    }
    manager->FadeToMusic(_musicAudioClips[static_cast<size_t>(index)], _volume, _loop, _randomStartPosition);
}
