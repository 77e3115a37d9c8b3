/*
 * Packs and unpacks little-endian 16-bit WAV data byte by byte, and reduces samples to a single
 * level. The writer emits a fixed 44-byte header, while the reader walks the chunks and so also
 * takes files with other chunks ahead of the samples. The one-shot log fills itself through a
 * device event from its construction until its destruction.
 */
#include "audio/AudioTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Time.h"

namespace audiotest {

namespace {
// The top byte is widened before its shift, because 0x80 or more shifted by 24 does not fit a
// signed int.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v));
    s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

Wav ReadWav(const std::string& path) {
    Wav wav;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as no bytes and leaves here with ok still false.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return wav;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b.data() + at + 4);
        const unsigned char* body = b.data() + at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            wav.channels = Le16(body + 2);
            wav.rate = static_cast<int>(Le32(body + 4));
            wav.bits = Le16(body + 14);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // A stated size beyond the end is cut to the bytes present, so a truncated file still
            // yields its samples.
            size = std::min<uint32_t>(size, static_cast<uint32_t>(b.size() - at - 8));
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(Le16(body + 2 * i));
            wav.ok = true;
            return wav;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return wav;
}

void WriteWav(const std::string& path, int channels, int rate, const std::vector<int16_t>& samples) {
    std::string s = "RIFF";
    // 36 counts the header after this field: 4 for WAVE, 24 for the format chunk, 8 for the head
    // of the data chunk.
    Put32(s, static_cast<uint32_t>(36 + samples.size() * 2));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    Put32(s, static_cast<uint32_t>(rate * channels * 2));
    Put16(s, static_cast<uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, static_cast<uint32_t>(samples.size() * 2));
    for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
    std::ofstream(path, std::ios::binary) << s;
}

OneShotLog::OneShotLog() {
    // The handler holds this object's address, so the destructor has to remove it.
    _token = engine::AudioDevice::OneShotDidStartEvent.Add([this](std::string_view clip, float scale) {
        entries.push_back({std::string(clip), scale, engine::Time::frameCount()});
    });
}

OneShotLog::~OneShotLog() { engine::AudioDevice::OneShotDidStartEvent.Remove(_token); }

int OneShotLog::Count(std::string_view clipPrefix) const {
    int n = 0;
    for (const Entry& e : entries)
        if (std::string_view(e.clip).substr(0, clipPrefix.size()) == clipPrefix) ++n;
    return n;
}

double Rms(const std::vector<int16_t>& stereo, int channel, size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    // Turns the default end, SIZE_MAX, into the number of frames.
    to = std::min(to, stereo.size() / 2);
    for (size_t i = from; i < to; ++i) {
        for (int c = 0; c < 2; ++c) {
            if (channel >= 0 && c != channel) continue;
            double v = stereo[i * 2 + static_cast<size_t>(c)] / 32768.0;
            sum += v * v;
            ++n;
        }
    }
    // An empty range gives 0 instead of dividing by zero.
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace audiotest
