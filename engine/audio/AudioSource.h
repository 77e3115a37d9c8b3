#pragma once
// AudioSource: plays clips on the program's sound output (AudioDevice). All sound is 2D: no
// distance, no panning.
//
//   auto* source = go->AddComponent<AudioSource>();
//   source->SetClip(theme);  source->SetLoop(true);  source->SetVolume(0.4f);
//   source->Play();                        // the clip from the start (or from a time set while stopped)
//   source->Pause();  source->UnPause();   // the clip and the one-shots stop and go on where they were
//   source->Stop();                        // everything this source plays
//   source->PlayOneShot(clip, 0.3f);       // plays over whatever plays, at volume × 0.3, once
//   source->time();  source->SetTime(12.5f);   // the clip's play position in seconds
//   source->isPlaying();                   // the clip or a one-shot is playing (not while paused)
//   source->GetOutputData(out, 1024, 0);   // the clip's latest output samples of channel 0
//   source->GetSpectrumData(out, 1024, 0); // their spectrum, triangle window
//
// Volume is 0..1 (values above 1 are kept and amplify); a one-shot plays at volume × its scale and
// follows later volume and pitch changes. Pitch scales speed and height (0 stands still; negative is
// taken as 0). The mix is capped at full scale by the device. The bypass flags are kept for scene
// data (this engine applies no effects, listener effects or reverb zones, so there is nothing to
// bypass). With playOnAwake the clip starts when the component is enabled.
// Disabling the component or its object stops it; destroying it frees its voices.
//
// GetOutputData: the last `count` samples the clip has played up to its current position, channel
// `channel` (a mono clip has only 0), times the volume; zeros before the start and when nothing
// plays. GetSpectrumData: magnitudes of `count` frequency bins of the last 2 × count such samples
// under a triangle window: bin k covers k × frequency / (2 × count) Hz; a full-scale sine reads about
// 0.5 at its bin. `count` must be a power of two from 64 to 8192 (else the output is zeros).
// Neither allocates.
#include <cstdint>

#include "engine/base/Component.h"

namespace engine {

class AudioClip;
template <class T>
class TypeInfo;

class AudioSource : public Behaviour {
public:
    static void Describe(TypeInfo<AudioSource>& t);
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    bool ReceivesFrameCalls() const override { return false; }

    AudioClip* clip() const { return _clip; }
    void SetClip(AudioClip* clip);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool playOnAwake = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    float time() const;
    void SetTime(float seconds);

    void GetOutputData(float* out, int count, int channel) const;
    void GetSpectrumData(float* out, int count, int channel) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Device layer: the gain and pitch a voice of this source plays at.
    float VoiceGain(float volumeScale) const { return _mute ? 0.0f : _volume * volumeScale; }
    float VoicePitch() const { return _pitch > 0.0f ? _pitch : 0.0f; }
    void VoiceDidStart() { ++_voices; }
    void VoiceDidEnd(int voice);
    // Voices of the device this source plays now (started and not ended): none spares the device
    // a search of its voices when asked whether the source plays.
    int voiceCount() const { return _voices; }

private:
    AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _paused = false;
    int _mainVoice = -1;
    int _voices = 0;
    float _startTime = 0.0f;  // where the next Play starts, set while stopped
};

// The listener: the master volume of all sound (0 mutes everything, 1 is normal).
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
