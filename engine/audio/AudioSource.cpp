/*
 * Turns play, pause, seek and volume requests on a component into calls on AudioDevice voices, and
 * reads back the clip's recent samples for analysis. One voice index is kept for the clip, with -1
 * meaning none; one-shots are reached only through the device, by owner. Setters store their value
 * first and then call RefreshVoices, so voices already playing can follow. VoiceDidEnd reports
 * back when a voice ends, which clears the index and keeps the count right.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Spectrum.h"
#include "engine/data/Reflection.h"

namespace engine {

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.Field("clip", &AudioSource::_clip)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("loop", &AudioSource::_loop)
        .Field("mute", &AudioSource::_mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("bypassEffects", &AudioSource::bypassEffects)
        .Field("bypassListenerEffects", &AudioSource::bypassListenerEffects)
        .Field("bypassReverbZones", &AudioSource::bypassReverbZones)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// Copies settings only: the pause flag, voice index, voice count and start time keep their
// defaults, so a copy starts out silent and never holds an index that belongs to the other source.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      playOnAwake(other.playOnAwake),
      bypassEffects(other.bypassEffects),
      bypassListenerEffects(other.bypassListenerEffects),
      bypassReverbZones(other.bypassReverbZones),
      _clip(other._clip),
      _volume(other._volume),
      _pitch(other._pitch),
      _loop(other._loop),
      _mute(other._mute) {}

AudioSource::~AudioSource() { AudioDevice::StopVoices(*this); }

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip) return;
    // A new clip ends the old one (as a playing source does); one-shots play on.
    if (_mainVoice >= 0) AudioDevice::StopVoice(_mainVoice);
    _mainVoice = -1;
    _clip = clip;
    _startTime = 0.0f;
}

void AudioSource::SetVolume(float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // NaN and negatives
    if (volume == _volume) return;           // players set their volume every frame
    _volume = volume;
    AudioDevice::RefreshVoices(*this);
}

void AudioSource::SetPitch(float pitch) {
    // Written negated because NaN fails every comparison: it becomes 0 here, whereas a stored NaN
    // would never equal itself in the next test.
    if (!(pitch >= 0.0f)) pitch = 0.0f;
    if (pitch == _pitch) return;
    _pitch = pitch;
    AudioDevice::RefreshVoices(*this);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    AudioDevice::RefreshVoices(*this);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    AudioDevice::RefreshVoices(*this);
}

void AudioSource::Play() {
    if (_paused) {
        UnPause();
        // A held clip voice just resumes. If only one-shots were held, the code goes on and starts
        // the clip.
        if (_mainVoice >= 0 || _clip == nullptr) return;
    }
    if (_mainVoice >= 0) AudioDevice::StopVoice(_mainVoice);
    _mainVoice = -1;
    if (_clip == nullptr || !isActiveAndEnabled()) return;
    _mainVoice = AudioDevice::StartVoice(*this, *_clip, false, 1.0f, _startTime);
    // The start time serves one Play; the next begins at 0 unless SetTime is called again with no
    // clip voice.
    _startTime = 0.0f;
}

void AudioSource::Pause() {
    if (_paused) return;
    _paused = true;
    AudioDevice::PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    AudioDevice::PauseVoices(*this, false);
}

void AudioSource::Stop() {
    AudioDevice::StopVoices(*this);
    _mainVoice = -1;
    // Without this the next Play would take the resume path first.
    _paused = false;
    _startTime = 0.0f;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr || !isActiveAndEnabled()) return;
    if (!(volumeScale >= 0.0f)) volumeScale = 0.0f;
    // Raised before a voice is requested, so listeners hear of the one-shot even if none is
    // obtained.
    AudioDevice::OneShotDidStartEvent.Raise(clip->name(), volumeScale);
    int voice = AudioDevice::StartVoice(*this, *clip, true, volumeScale, 0.0);
    // A one-shot started on a paused source waits with it.
    if (voice >= 0 && _paused) AudioDevice::PauseVoices(*this, true);
}

bool AudioSource::isPlaying() const { return !_paused && AudioDevice::AnyVoicePlaying(*this); }

float AudioSource::time() const {
    if (_mainVoice >= 0) return static_cast<float>(AudioDevice::VoiceSeconds(_mainVoice));
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    // With no clip the length is 0, so any time set becomes 0; set the clip first. For a 10 s
    // clip, 12.5 is stored as 10.
    float length = _clip ? _clip->length() : 0.0f;
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    if (seconds > length) seconds = length;
    if (_mainVoice >= 0)
        AudioDevice::SeekVoice(_mainVoice, seconds);
    else
        _startTime = seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::VoiceDidEnd(int voice) {
    // A one-shot's end leaves the clip's voice index alone.
    if (voice == _mainVoice) _mainVoice = -1;
    if (_voices > 0) --_voices;
}

void AudioSource::GetOutputData(float* out, int count, int channel) const {
    if (count <= 0) return;
    std::fill(out, out + count, 0.0f);
    if (_mainVoice < 0 || _clip == nullptr || _clip->sampleFrames() == 0) return;
    const std::vector<int16_t>& pcm = _clip->samples();
    const int channels = _clip->channels();
    const size_t c = static_cast<size_t>(std::clamp(channel, 0, channels - 1));
    const int64_t frames = _clip->sampleFrames();
    if (static_cast<int64_t>(pcm.size()) < frames * channels) return;
    const int64_t now = std::min(AudioDevice::VoiceFrame(_mainVoice), frames);
    const float scale = VoiceGain(1.0f) / 32768.0f;
    int64_t frame = now - count;
    int i = 0;
    if (frame < 0) {
        // Before the start: silence, or the end of the clip when it loops.
        if (!_loop) {
            // With now = 100 and count = 1024, frame is -924: the first 924 outputs stay zero and
            // clip frames 0 to 99 fill the rest.
            i = static_cast<int>(-frame);
            frame = 0;
        } else {
            // C++'s remainder keeps the sign, hence the added frames. For a 1000-frame clip, -924
            // becomes 76: frames 76 to 999 are read, then 0 to 99.
            frame = ((frame % frames) + frames) % frames;
        }
    }
    for (; i < count; ++i, ++frame) {
        if (frame >= frames) frame -= frames;
        out[i] = static_cast<float>(pcm[static_cast<size_t>(frame) * static_cast<size_t>(channels) + c]) * scale;
    }
}

void AudioSource::GetSpectrumData(float* out, int count, int channel) const {
    if (count <= 0) return;
    std::fill(out, out + count, 0.0f);
    if (!Spectrum::IsSupportedSize(count)) return;
    // This is the transform's own input buffer, so Compute applies the window in place. The size
    // check must come first: 8192 bins need 16384 samples, which is the last plan slot.
    float* samples = Spectrum::Scratch(2 * count);
    GetOutputData(samples, 2 * count, channel);
    Spectrum::Compute(samples, 2 * count, out);
}

}  // namespace engine

DICHROMA_COMPONENT(engine::AudioSource, "AudioSource")
