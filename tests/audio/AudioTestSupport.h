#pragma once
// Helpers of the sound tests: tones made in memory, WAV files read back, the one-shots a run
// starts, and a loopback output that is closed again when the test ends.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Event.h"

namespace audiotest {

// A sine of `frequency` Hz at `amplitude` (0..1), mono, 48 kHz unless given.
inline std::unique_ptr<engine::AudioClip> Tone(float frequency, float seconds, float amplitude = 0.5f,
                                               int rate = 48000, int channels = 1) {
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    std::vector<int16_t> pcm(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        double v = amplitude * std::sin(2.0 * 3.14159265358979 * frequency * i / rate);
        for (int c = 0; c < channels; ++c) pcm[static_cast<size_t>(i * channels + c)] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return engine::AudioClip::Create("Tone" + std::to_string(static_cast<int>(frequency)), channels, rate, std::move(pcm));
}

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;  // interleaved
    bool ok = false;
};

Wav ReadWav(const std::string& path);
// Writes 16-bit PCM.
void WriteWav(const std::string& path, int channels, int rate, const std::vector<int16_t>& samples);

// Records every one-shot started while it lives: clip name, volume scale, and the frame.
class OneShotLog {
public:
    struct Entry {
        std::string clip;
        float volumeScale;
        int frame;
    };
    OneShotLog();
    ~OneShotLog();
    OneShotLog(const OneShotLog&) = delete;
    OneShotLog& operator=(const OneShotLog&) = delete;
    std::vector<Entry> entries;
    int Count(std::string_view clipPrefix) const;

private:
    engine::EventToken _token;
};

// The loopback output for one test.
class Loopback {
public:
    Loopback() { ok = engine::AudioDevice::OpenLoopback(); }
    ~Loopback() { engine::AudioDevice::Close(); }
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;
    bool ok = false;
};

// RMS of channel `channel` (-1: all) of interleaved stereo.
double Rms(const std::vector<int16_t>& stereo, int channel = -1, size_t from = 0, size_t to = SIZE_MAX);

}  // namespace audiotest
