#pragma once
// MusicStarter: picks the scene's music when the scene starts: one of _musicAudioClips at random,
// handed to MusicManager::FadeToMusic with _volume, _loop and _randomStartPosition. With
// _startOnlyIfNotAlreadyPlaying it leaves the music alone when the pending track (or, with none
// pending, the playing one) is one of its tracks. An empty list starts nothing.
#include <vector>

#include "engine/base/Component.h"

namespace engine {
class AudioClip;
template <class T> class TypeInfo;
}

class MusicStarter : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<MusicStarter>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Start() override;
    // For scenes built in code (level scenes): what the scene data would set.
    void Setup(std::vector<engine::AudioClip*> musicAudioClips, float volume, bool loop, bool randomStartPosition,
               bool startOnlyIfNotAlreadyPlaying);

private:
    std::vector<engine::AudioClip*> _musicAudioClips;
    float _volume = 1.0f;
    bool _loop = true;
    bool _randomStartPosition = true;
    bool _startOnlyIfNotAlreadyPlaying = false;
};
