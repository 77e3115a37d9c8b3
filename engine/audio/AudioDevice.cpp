/*
 * Plays clips through a fixed pool of voices, with all shared state in one State object. The
 * output is a sound device, an OpenAL loopback device whose mix is pulled here, or None, where
 * voices advance by arithmetic alone. StartVoice fills a slot and hands its index to the caller;
 * AdvanceFrame, run at the end of a frame, pulls the loopback mix and ends finished voices through
 * EndVoice, which tells the owner. Voices outlast an output: closing it saves their places and the
 * next open resumes them. The loopback mix can go to a WAV file and a live monitor.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"

namespace engine {
namespace {

// One slot of the pool; its index in State::voices is the number callers hold. The owner and clip
// pointers are set while the voice is active and cleared by EndVoice. The source belongs to the
// slot rather than to the sound: it is reused from play to play, and is 0 when there is no context
// or OpenAL gave none.
struct Voice {
    AudioSource* owner = nullptr;
    AudioClip* clip = nullptr;
    bool active = false;
    bool oneShot = false;
    bool paused = false;
    float volumeScale = 1.0f;
    // While a source plays, its own offset is the true place and this value lags behind;
    // StopContext copies the offset back here before the source goes.
    double position = 0.0;  // sample frames played, when nothing mixes (output None)
    uint64_t order = 0;     // start order, to cut the oldest one-shot
    ALuint source = 0;
};

// A WAV file of 16-bit stereo at the loopback rate, its sizes written when it closes.
class WavWriter {
public:
    // Writes a header with zero sizes first, which reserves its 44 bytes so that samples can
    // simply be appended; Close comes back to fill in the sizes. A file still open must be closed
    // before this call, as StartCapture does, because the handle is replaced.
    bool Open(const std::string& path, std::string& error) {
        _file = std::fopen(path.c_str(), "wb");
        if (!_file) {
            error = path + ": cannot be written";
            return false;
        }
        _path = path;
        _bytes = 0;
        _failed = false;
        unsigned char header[44] = {};
        WriteHeader(header, 0);
        if (std::fwrite(header, 1, sizeof header, _file) != sizeof header) {
            error = path + ": cannot be written";
            std::fclose(_file);
            _file = nullptr;
            return false;
        }
        return true;
    }
    bool open() const { return _file != nullptr; }
    // The count is in single samples, not frames: 800 stereo frames are 1600 samples and 3200
    // bytes.
    void Write(const int16_t* samples, size_t count) {
        if (!_file || _failed) return;
        // Little-endian on every platform this builds for; samples go out as they are.
        if (std::fwrite(samples, sizeof(int16_t), count, _file) != count) {
            // Latched until the next Open, so a failure is logged once and later mixes are
            // skipped. The failed block is not added to _bytes.
            _failed = true;
            Log::Error("audio: {}: writing the sound failed (disk full?); the rest is not recorded", _path);
            return;
        }
        _bytes += count * sizeof(int16_t);
    }
    // Does nothing when no file is open, so callers need not check first.
    void Close() {
        if (!_file) return;
        unsigned char header[44] = {};
        WriteHeader(header, _bytes);
        bool ok = std::fseek(_file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, _file) == sizeof header;
        // fclose stands first in the condition so that the file is closed even when the header
        // could not be written; it can also report a failure of its own, as buffered data goes out
        // then.
        ok = std::fclose(_file) == 0 && ok;
        if (!ok) Log::Error("audio: {}: the WAV file could not be completed", _path);
        _file = nullptr;
    }

private:
    // Stores the lowest byte first whatever the machine's byte order: 48000 (0xBB80) becomes 80 BB
    // 00 00.
    static void Put32(unsigned char* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
    static void Put16(unsigned char* p, uint16_t v) {
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v >> 8);
    }
    static void WriteHeader(unsigned char* h, uint64_t dataBytes) {
        // The RIFF size field holds data + 36 and must fit 32 bits, so the data size stops at
        // 4294967259. A longer recording keeps its samples, but the header gives this limit.
        const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, 0xFFFFFFFFull - 36));
        std::memcpy(h, "RIFF", 4);
        Put32(h + 4, 36 + data);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        // The format block is 16 bytes long, and the 1 after it marks plain PCM.
        Put32(h + 16, 16);
        Put16(h + 20, 1);
        Put16(h + 22, AudioDevice::kLoopbackChannels);
        Put32(h + 24, AudioDevice::kLoopbackFrequency);
        // Bytes per second: 48000 frames * 2 channels * 2 bytes = 192000. The field after it is
        // the size of one frame, 4 bytes.
        Put32(h + 28, AudioDevice::kLoopbackFrequency * AudioDevice::kLoopbackChannels * 2);
        Put16(h + 32, AudioDevice::kLoopbackChannels * 2);
        Put16(h + 34, 16);
        std::memcpy(h + 36, "data", 4);
        Put32(h + 40, data);
    }

    std::FILE* _file = nullptr;
    std::string _path;
    uint64_t _bytes = 0;
    bool _failed = false;
};

// The longest frame mixed at once; a longer one is mixed in pieces.
constexpr int kMixChunk = 4096;

struct State {
    // Mixing() goes by this value, so it is set once a context is current and returns to None
    // after the context is gone.
    AudioOutput output = AudioOutput::None;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    Voice voices[AudioDevice::kMaxVoices];
    uint64_t nextOrder = 1;
    float listenerVolume = 1.0f;
    // Below one frame after each AdvanceFrame; carrying it over keeps the length of the mix in
    // step with the summed frame times.
    double pendingFrames = 0.0;  // loopback: the part of a sample frame not mixed yet
    int64_t framesMixed = 0;
    bool warnedNoDevice = false;
    LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    WavWriter capture;
    SDL_AudioDeviceID monitor = 0;
    int16_t mixBuffer[kMixChunk * AudioDevice::kLoopbackChannels] = {};
    float floatBuffer[kMixChunk * AudioDevice::kLoopbackChannels] = {};
};

State& S() {
    static State* state = new State();  // never destroyed: voices may be touched during exit
    return *state;
}

// Guards the OpenAL calls made on behalf of voices and clips, which need a current context.
bool Mixing() { return S().output != AudioOutput::None; }

// Returns the clip's buffer, making it at the first play and keeping its id in the clip. A result
// of 0 means there is none, and callers then start nothing on the source.
ALuint BufferFor(AudioClip& clip) {
    if (clip.deviceBuffer() != 0) return clip.deviceBuffer();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
    // May decode the clip here if its samples have not been needed before.
    const auto& samples = clip.samples();
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.frequency());
    // The clip keeps id 0 after a failure, so its next play tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("audio: sound '{}' could not be handed to the device", clip.name());
        return 0;
    }
    clip.SetDeviceBuffer(buffer);
    return buffer;
}

// Copies gain, pitch and looping from the owner to the source. OpenAL keeps its own copy, so this
// must run again when the owner's settings change; RefreshVoices does that.
void ApplyVoice(Voice& v) {
    if (!Mixing() || v.source == 0 || v.owner == nullptr) return;
    alSourcef(v.source, AL_GAIN, v.owner->VoiceGain(v.volumeScale));
    alSourcef(v.source, AL_PITCH, v.owner->VoicePitch());
    // A one-shot does not loop even when its owner does; otherwise it would hold its slot until
    // something stopped it.
    alSourcei(v.source, AL_LOOPING, (!v.oneShot && v.owner->loop()) ? AL_TRUE : AL_FALSE);
}

// The one place where a voice becomes inactive. An idle slot is left alone, so ending a voice
// twice notifies its owner once.
void EndVoice(int index) {
    Voice& v = S().voices[index];
    if (!v.active) return;
    if (Mixing() && v.source != 0) {
        alSourceStop(v.source);
        // OpenAL refuses to delete a buffer that is attached to a source, so it is detached here;
        // ForgetClip depends on this.
        alSourcei(v.source, AL_BUFFER, 0);
    }
    // The owner is kept in a local and told last, so the slot is already free when VoiceDidEnd
    // runs.
    AudioSource* owner = v.owner;
    v.active = false;
    v.owner = nullptr;
    v.clip = nullptr;
    v.paused = false;
    if (owner) owner->VoiceDidEnd(index);
}

// Makes the OpenAL sources of the voice pool and sets up the listener, on a fresh context.
bool StartContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
    // On failure no context is left behind, and the caller still has to close the device.
    State& s = S();
    s.context = alcCreateContext(device, attributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        error = "the sound device's context could not be made";
        if (s.context) alcDestroyContext(s.context);
        s.context = nullptr;
        return false;
    }
    for (Voice& v : s.voices) {
        alGenSources(1, &v.source);
        // OpenAL may grant fewer sources than there are voices. A voice left at 0 still works, but
        // silently: AdvanceFrame times it as if there were no output.
        if (alGetError() != AL_NO_ERROR) {
            v.source = 0;
            continue;
        }
        // 2D sound: at the listener, no distance attenuation.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // A volume set while nothing mixed was kept in the state alone; it reaches OpenAL here.
    alListenerf(AL_GAIN, s.listenerVolume);
    // Clips loaded while nothing mixed are decoded now, so no play waits for a decode.
    for (AudioClip* clip : AudioClip::LiveClips()) (void)clip->samples();
    return true;
}

void StopContext() {
    // skip
    State& s = S();
    // Voices that play go on without sound: they keep their place in the clip.
    for (int i = 0; i < AudioDevice::kMaxVoices; ++i) {
        Voice& v = s.voices[i];
        if (v.active && v.source != 0) {
            ALint offset = 0;
            alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
            v.position = offset;
        }
        // Sources go before buffers, because a buffer still attached to a source cannot be
        // deleted.
        if (v.source != 0) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
            v.source = 0;
        }
    }
    for (AudioClip* clip : AudioClip::LiveClips()) {
        ALuint buffer = clip->deviceBuffer();
        if (buffer != 0) alDeleteBuffers(1, &buffer);
        // Buffer ids die with the device; 0 makes BufferFor upload the samples again for the next
        // one.
        clip->SetDeviceBuffer(0);
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    if (s.context) alcDestroyContext(s.context);
    s.context = nullptr;
}

// Puts voices that were playing silently onto the device's sources.
void ResumeVoicesOnDevice() {
    // Runs after the output has been set, since ApplyVoice does nothing while it is None.
    for (Voice& v : S().voices) {
        if (!v.active || v.source == 0 || v.clip == nullptr) continue;
        ALuint buffer = BufferFor(*v.clip);
        if (buffer == 0) continue;
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        ApplyVoice(v);
        // The offset refers to the attached buffer, so the buffer is set first.
        alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(v.position));
        // Pausing a source that has not played yet leaves it in its initial state. AdvanceFrame
        // does not take that for stopped, so the paused voice survives and starts from its offset
        // when resumed.
        if (v.paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);
    }
}

class AudioSystem final : public EngineSystem {
public:
    // Uses unscaled time, so the game's time scale changes neither the pace of silent voices nor
    // the length of the loopback mix.
    void EndOfFrame() override { AudioDevice::AdvanceFrame(Time::unscaledDeltaTime()); }
    void OnReset() override {
        AudioDevice::ResetVoices();
        AudioListener::SetVolume(1.0f);
    }
};

// Registers the system while static objects are being initialized, without a call from elsewhere.
[[maybe_unused]] const bool kRegistered = [] {
    static AudioSystem* system = new AudioSystem();  // Systems keeps the pointer for the whole run
    Systems::Add(system);
    return true;
}();

}  // namespace

AudioOutput AudioDevice::output() { return S().output; }
bool AudioDevice::capturing() { return S().capture.open(); }
int64_t AudioDevice::framesMixed() { return S().framesMixed; }

// Switches to the default sound device. Any open output is closed first, so a failure leaves the
// output at None and voices run on silently.
bool AudioDevice::OpenDevice() {
    State& s = S();
    if (s.output != AudioOutput::None) Close();
    ALCdevice* device = alcOpenDevice(nullptr);
    std::string error;
    if (device && !StartContext(device, nullptr, error)) {
        alcCloseDevice(device);
        device = nullptr;
    }
    if (!device) {
        // Warns at the first failure alone, so repeated attempts do not fill the log.
        if (!s.warnedNoDevice)
            Log::Warning("audio: no sound device ({}); the game runs silent",
                         error.empty() ? "none could be opened" : error);
        s.warnedNoDevice = true;
        return false;
    }
    // Both fields are set before voices resume, because ApplyVoice checks the output.
    s.device = device;
    s.output = AudioOutput::Device;
    ResumeVoicesOnDevice();
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info("audio: playing on '{}'", name ? name : "the default device");
    return true;
}

// Opens a device that renders when asked instead of in real time, so the mix follows the game's
// frames. As with OpenDevice, the old output is closed first and a failure leaves None.
bool AudioDevice::OpenLoopback(std::string* errorOut) {
    State& s = S();
    if (s.output != AudioOutput::None) Close();
    std::string error;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    } else {
        // Extension functions are looked up at run time, as the OpenAL library in use may lack
        // them.
        s.loopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        s.formatSupported =
            reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        s.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        ALCdevice* device = s.loopbackOpen ? s.loopbackOpen(nullptr) : nullptr;
        if (!device || !s.renderSamples || !s.formatSupported) {
            error = "OpenAL's loopback device could not be opened";
        } else if (!s.formatSupported(device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            error = "OpenAL's loopback device does not mix 48 kHz stereo";
            alcCloseDevice(device);
        } else {
            // Mixed as floats and made 16-bit here: OpenAL would dither its own 16-bit output, and
            // silence must stay exactly zero.
            // HRTF off whatever a user's OpenAL settings say, so every machine mixes the same stereo.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY, kLoopbackFrequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
            if (!StartContext(device, attributes, error)) {
                alcCloseDevice(device);
            } else {
                s.device = device;
                s.output = AudioOutput::Loopback;
                // A new mix starts on a whole frame and counts from zero.
                s.pendingFrames = 0.0;
                s.framesMixed = 0;
                ResumeVoicesOnDevice();
                return true;
            }
        }
    }
    Log::Error("audio: {}", error);
    if (errorOut) *errorOut = error;
    return false;
}

bool AudioDevice::StartCapture(const std::string& path, std::string& error) {
    State& s = S();
    if (s.output != AudioOutput::Loopback) {
        error = "recording the sound needs the loopback output";
        return false;
    }
    // Completes the header of a recording already running, even when it has the same path, before
    // the new file is opened. Samples arrive from Mix, so the recording begins with the next mixed
    // frame.
    s.capture.Close();
    return s.capture.Open(path, error);
}

// Plays the loopback mix aloud as well. It is optional: when it fails, mixing and recording go on
// without it.
bool AudioDevice::StartMonitor() {
    State& s = S();
    if (s.output != AudioOutput::Loopback) return false;
    if (s.monitor != 0) return true;
    // SDL counts these calls, so each success is matched by one SDL_QuitSubSystem, below if the
    // device fails to open or else in Close.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no sound output to play the recorded mix on ({}); it is only recorded", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kLoopbackFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = kLoopbackChannels;
    want.samples = 1024;
    // No callback is given, so Mix pushes samples with SDL_QueueAudio. Passing no place for an
    // obtained format makes SDL convert if the hardware differs from what is asked.
    s.monitor = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (s.monitor == 0) {
        Log::Warning("audio: no sound output to play the recorded mix on ({}); it is only recorded", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens audio devices paused.
    SDL_PauseAudioDevice(s.monitor, 0);
    return true;
}

// Completes the recording and stops the monitor before the output goes. Voices are not ended:
// StopContext saves their places and they continue silently.
void AudioDevice::Close() {
    State& s = S();
    s.capture.Close();
    if (s.monitor != 0) {
        SDL_CloseAudioDevice(s.monitor);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.monitor = 0;
    }
    if (s.output == AudioOutput::None) return;
    StopContext();
    if (s.device) alcCloseDevice(s.device);
    s.device = nullptr;
    s.output = AudioOutput::None;
}

// Renders the next frames into out, which must hold frames * kLoopbackChannels samples, and moves
// the playing sources on by as much. With any other output, out is left untouched.
void AudioDevice::Mix(int16_t* out, int frames) {
    State& s = S();
    if (s.output != AudioOutput::Loopback || frames <= 0) return;
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kMixChunk);
        s.renderSamples(s.device, s.floatBuffer, n);
        int16_t* to = out + static_cast<size_t>(done) * kLoopbackChannels;
        for (int i = 0; i < n * kLoopbackChannels; ++i) {
            // The clamp keeps a loud mix from overflowing 16 bits: 1.5 becomes 32767 and -1.0
            // becomes -32767, while 0 stays 0.
            const float v = std::clamp(s.floatBuffer[i], -1.0f, 1.0f) * 32767.0f;
            to[i] = static_cast<int16_t>(std::lround(v));
        }
        done += n;
    }
    s.capture.Write(out, static_cast<size_t>(frames) * kLoopbackChannels);
    if (s.monitor != 0) {
        // Frames follow real time only on average: a queue grown past a fifth of a second is
        // dropped rather than letting the sound fall further behind the picture.
        const Uint32 bytesPerSecond = kLoopbackFrequency * kLoopbackChannels * sizeof(int16_t);
        // A fifth of a second is 192000 / 5 = 38400 bytes, or 9600 frames. The whole queue is
        // dropped, then this mix is queued.
        if (SDL_GetQueuedAudioSize(s.monitor) > bytesPerSecond / 5) SDL_ClearQueuedAudio(s.monitor);
        SDL_QueueAudio(s.monitor, out, static_cast<Uint32>(frames * kLoopbackChannels * sizeof(int16_t)));
    }
    s.framesMixed += frames;
}

void AudioDevice::AdvanceFrame(float seconds) {
    State& s = S();
    // Written as a negated test so that NaN becomes 0 along with negative times.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    if (s.output == AudioOutput::Loopback) {
        // Sample frames per frame, to a thousandth of a sample: a 1/60 s frame is exactly 800.
        double exact = std::round(static_cast<double>(seconds) * kLoopbackFrequency * 1000.0) / 1000.0;
        // At 1/144 s a frame adds 333.333: three calls mix 333 each and leave 0.999, and the
        // fourth mixes 334. The 1e-9 below keeps a sum a hair under a whole number from losing a
        // sample frame.
        s.pendingFrames += exact;
        int64_t frames = static_cast<int64_t>(std::floor(s.pendingFrames + 1e-9));
        s.pendingFrames -= static_cast<double>(frames);
        while (frames > 0) {
            int n = static_cast<int>(std::min<int64_t>(frames, kMixChunk));
            // mixBuffer holds kMixChunk frames, so a frame of 0.1 s, 4800 sample frames, is mixed
            // as 4096 and then 704.
            Mix(s.mixBuffer, n);
            frames -= n;
        }
    }
    // Comes after the mix, so a voice whose clip ran out in it is ended in the same call.
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = s.voices[i];
        if (!v.active) continue;
        if (Mixing() && v.source != 0) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // A paused source reports a different state and keeps its slot.
            if (state == AL_STOPPED) EndVoice(i);
            continue;
        }
        if (v.paused || v.owner == nullptr || v.clip == nullptr) continue;
        // Without a source the place is computed: 0.5 s at pitch 2 in a 44100 Hz clip adds 44100
        // sample frames.
        v.position += static_cast<double>(seconds) * v.owner->VoicePitch() * v.clip->frequency();
        const double frames = static_cast<double>(v.clip->sampleFrames());
        if (v.position >= frames) {
            // A loop keeps the overshoot: in a clip of 1000 frames, 2300 wraps to 300. An empty
            // clip ends even when looping, because fmod by zero gives NaN.
            if (!v.oneShot && v.owner->loop() && frames > 0)
                v.position = std::fmod(v.position, frames);
            else
                EndVoice(i);
        }
    }
}

// Returns the slot's index, or -1 when each slot is held by a voice that is not a one-shot. With
// no output the voice is started all the same and AdvanceFrame times it.
int AudioDevice::StartVoice(AudioSource& owner, AudioClip& clip, bool oneShot, float volumeScale, double startSeconds) {
    State& s = S();
    int chosen = -1;
    for (int i = 0; i < kMaxVoices; ++i)
        if (!s.voices[i].active) {
            chosen = i;
            break;
        }
    if (chosen < 0) {
        // Every voice plays: cut the oldest one-shot.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kMaxVoices; ++i)
            if (s.voices[i].oneShot && s.voices[i].order < oldest) {
                oldest = s.voices[i].order;
                chosen = i;
            }
        if (chosen < 0) return -1;
        // Ended in the normal way, so the owner that loses the voice is told before the slot is
        // refilled.
        EndVoice(chosen);
    }
    Voice& v = s.voices[chosen];
    v.active = true;
    v.owner = &owner;
    owner.VoiceDidStart();
    v.clip = &clip;
    v.oneShot = oneShot;
    v.paused = false;
    v.volumeScale = volumeScale;
    v.order = s.nextOrder++;
    // Turns seconds into sample frames within the clip: 0.5 s at 44100 Hz is 22050. A start past
    // the end is held at the end.
    v.position = std::clamp(startSeconds * clip.frequency(), 0.0, static_cast<double>(clip.sampleFrames()));
    if (Mixing() && v.source != 0) {
        ALuint buffer = BufferFor(clip);
        if (buffer != 0) {
            // Buffer, then settings and offset, then play: the offset needs the buffer, and
            // playing first would sound from the beginning.
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
            ApplyVoice(v);
            alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(v.position));
            alSourcePlay(v.source);
        }
    }
    return chosen;
}

// Accepts the -1 of a failed StartVoice and ignores it.
void AudioDevice::StopVoice(int voice) {
    if (voice >= 0 && voice < kMaxVoices) EndVoice(voice);
}

void AudioDevice::StopVoices(const AudioSource& owner, bool oneShotsOnly) {
    State& s = S();
    for (int i = 0; i < kMaxVoices; ++i)
        if (s.voices[i].active && s.voices[i].owner == &owner && (!oneShotsOnly || s.voices[i].oneShot)) EndVoice(i);
}

void AudioDevice::PauseVoices(const AudioSource& owner, bool paused) {
    State& s = S();
    for (Voice& v : s.voices) {
        // Skipping voices already in the wanted state matters: alSourcePlay on a playing source
        // restarts it from the beginning.
        if (!v.active || v.owner != &owner || v.paused == paused) continue;
        v.paused = paused;
        if (Mixing() && v.source != 0) {
            if (paused)
                alSourcePause(v.source);
            else
                alSourcePlay(v.source);
        }
    }
}

// Needed for voices on a source; silent ones read pitch and looping from the owner at each
// AdvanceFrame.
void AudioDevice::RefreshVoices(const AudioSource& owner) {
    for (Voice& v : S().voices)
        if (v.active && v.owner == &owner) ApplyVoice(v);
}

bool AudioDevice::VoicePlaying(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return false;
    const Voice& v = S().voices[voice];
    return v.active && !v.paused;
}

bool AudioDevice::AnyVoicePlaying(const AudioSource& owner) {
    // Saves the scan of the pool when the owner has no voices.
    if (owner.voiceCount() == 0) return false;
    for (const Voice& v : S().voices)
        if (v.active && !v.paused && v.owner == &owner) return true;
    return false;
}

// The place in sample frames of the clip, asked from the source when there is one and taken from
// position otherwise. An idle or invalid voice gives 0.
int64_t AudioDevice::VoiceFrame(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return 0;
    const Voice& v = S().voices[voice];
    if (!v.active) return 0;
    if (Mixing() && v.source != 0) {
        ALint offset = 0;
        alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
        return offset;
    }
    return static_cast<int64_t>(v.position);
}

// Seconds within the clip, not time since the start: at pitch 2 it grows by two for each second
// played.
double AudioDevice::VoiceSeconds(int voice) {
    if (voice < 0 || voice >= kMaxVoices) return 0.0;
    const Voice& v = S().voices[voice];
    if (!v.active || v.clip == nullptr || v.clip->frequency() <= 0) return 0.0;
    if (Mixing() && v.source != 0) {
        ALfloat seconds = 0;
        alGetSourcef(v.source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return v.position / v.clip->frequency();
}

void AudioDevice::SeekVoice(int voice, double seconds) {
    if (voice < 0 || voice >= kMaxVoices) return;
    Voice& v = S().voices[voice];
    if (!v.active || v.clip == nullptr) return;
    // Stored even when a source plays, since this is the place a silent voice continues from.
    // Seeking before the start or past the end stops at that end.
    v.position = std::clamp(seconds * v.clip->frequency(), 0.0, static_cast<double>(v.clip->sampleFrames()));
    if (Mixing() && v.source != 0) alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(v.position));
}

void AudioDevice::ApplyListenerVolume(float volume) {
    // Kept whatever the output is, so that StartContext can apply it to a later context.
    S().listenerVolume = volume;
    if (Mixing()) alListenerf(AL_GAIN, volume);
}

// Drops what the device layer holds of a clip. Its voices end first, both because they point at
// the clip and because an attached buffer cannot be deleted.
void AudioDevice::ForgetClip(AudioClip& clip) {
    State& s = S();
    for (int i = 0; i < kMaxVoices; ++i)
        if (s.voices[i].active && s.voices[i].clip == &clip) EndVoice(i);
    if (clip.deviceBuffer() != 0 && Mixing()) {
        ALuint buffer = clip.deviceBuffer();
        alDeleteBuffers(1, &buffer);
    }
    clip.SetDeviceBuffer(0);
}

// Ends one-shots and other voices alike and notifies their owners; the output stays open.
void AudioDevice::ResetVoices() {
    for (int i = 0; i < kMaxVoices; ++i) EndVoice(i);
}

float AudioListener::volume() { return S().listenerVolume; }

void AudioListener::SetVolume(float volume) {
    // The negated test turns NaN into 0 as well as negative volumes; there is no upper limit here.
    if (!(volume >= 0.0f)) volume = 0.0f;
    AudioDevice::ApplyListenerVolume(volume);
}

}  // namespace engine
