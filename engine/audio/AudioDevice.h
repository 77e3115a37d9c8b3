#pragma once
// AudioDevice: where the program's sound goes, and the voices that play it (on OpenAL Soft).
//
//   AudioDevice::OpenDevice();                       // the default sound device (windowed play)
//   AudioDevice::OpenLoopback(&error);               // OpenAL's loopback device: the mix is made at
//                                                    // the end of every frame, for that frame's length
//   AudioDevice::StartCapture("out.wav", error);     // loopback only: every mixed sample to a WAV file
//   AudioDevice::StartMonitor();                     // loopback only: and to the speakers too
//   AudioDevice::Close();                            // completes the WAV file, closes the device
//
// Outputs:
//   None      (the start, and after Close) nothing is mixed. Sources still keep their state: a
//             playing clip advances with the frames' real time and ends at its length, so game code
//             behaves as with sound. Headless runs and tests stay here unless they ask otherwise.
//   Device    a real device; OpenAL mixes in its own thread. When no device can be opened a warning is
//             logged once ("audio: no sound device (...); the game runs silent") and the output stays
//             None: a missing device never stops the game.
//   Loopback  48 kHz 16-bit stereo, mixed on the main thread at the end of each frame: a 1/60 s frame
//             is exactly 800 samples, so a headless run with a fixed frame time gives the same samples
//             every time. StartCapture writes them to a WAV file of that format.
//
// Voices: a fixed pool of kMaxVoices made when the device opens. A source's clip takes one voice
// while it plays; every one-shot takes another, so one-shots overlap on one source without making
// anything per play; with no voice free the oldest one-shot is cut for the new one.
//
// Events (for scripted runs and tools): OneShotDidStartEvent(clip name, volume scale) whenever a
// source starts a one-shot, whatever the output.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioOutput { None, Device, Loopback };

class AudioDevice {
public:
    static constexpr int kMaxVoices = 48;
    static constexpr int kLoopbackFrequency = 48000;
    static constexpr int kLoopbackChannels = 2;

    static bool OpenDevice();
    static bool OpenLoopback(std::string* error = nullptr);
    static bool StartCapture(const std::string& path, std::string& error);
    // Loopback only: also plays the mix on the computer's sound output (SDL), for windowed runs that
    // record; a missing output logs once and the mix is only recorded.
    static bool StartMonitor();
    static void Close();
    static AudioOutput output();
    static bool capturing();
    // Loopback: sample frames mixed since it opened.
    static int64_t framesMixed();
    // Loopback: mixes `frames` sample frames now into out (interleaved stereo), and into the capture
    // file when one is open. The end of every frame does this for the frame's length.
    static void Mix(int16_t* out, int frames);

    static inline Event<void(std::string_view clip, float volumeScale)> OneShotDidStartEvent;

    // For AudioSource and AudioListener.
    static int StartVoice(AudioSource& owner, AudioClip& clip, bool oneShot, float volumeScale, double startSeconds);
    static void StopVoices(const AudioSource& owner, bool oneShotsOnly = false);
    static void StopVoice(int voice);
    static void PauseVoices(const AudioSource& owner, bool paused);
    static void RefreshVoices(const AudioSource& owner);
    static bool VoicePlaying(int voice);
    static bool AnyVoicePlaying(const AudioSource& owner);
    static double VoiceSeconds(int voice);
    static int64_t VoiceFrame(int voice);
    static void SeekVoice(int voice, double seconds);
    static void ApplyListenerVolume(float volume);
    static void ForgetClip(AudioClip& clip);
    // End of frame: advances or mixes `seconds` of real time and ends finished voices.
    static void AdvanceFrame(float seconds);
    static void ResetVoices();
};

}  // namespace engine
