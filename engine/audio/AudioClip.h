#pragma once
// AudioClip: a sound decoded into memory, loaded by name from the content folder's "sounds".
//
//   std::string error;
//   AudioClip* jump = AudioClip::Load("Jump", error);          // content/sounds/Jump.ogg (or .wav)
//   AudioClip* same = AudioClip::Load("Sounds/Jump", error);   // the asset-path form of the same name
//   AudioClip* theme = AudioClip::Load("music/Ocean", error);  // content/sounds/music/Ocean.ogg
//   jump->length();  jump->channels();  jump->frequency();  jump->samples();
//   auto tone = AudioClip::Create("Tone", 1, 48000, pcm);      // from samples (tests, tools)
//   AudioClip::UnloadAll();                                    // tests
//
// Names follow the resource rules (relative, '/'-separated, no "." or ".." segments, no
// extension); a leading "Sounds/" is the asset-path form and names the same folder. Ogg Vorbis is
// tried first, then WAV (16-bit PCM). One or two channels. Loaded clips are cached by name and live
// until UnloadAll; failures are not cached and say why:
//   "sounds: no sound named 'Jmp' (content/sounds/Jmp.ogg or .wav)"
//   "sounds: invalid sound name '../x'"
//   "content/sounds/Jump.ogg: not an Ogg Vorbis file"        (and the like for broken data)
//
// Samples are 16-bit, interleaved by channel. The OpenAL buffer of a clip is made when it first
// plays on an open device and goes with the device or the clip.
//
// In scene data a clip field is written as its name ("Jump") or null; an unknown name fails the
// field with the message above.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static AudioClip* Load(std::string_view name, std::string& error);
    // Logs the error and returns nullptr when the clip cannot be loaded.
    static AudioClip* Load(std::string_view name);
    static void UnloadAll();
    // Reads a file (Ogg Vorbis or WAV, by its content) into a clip with the given name. An Ogg file is
    // checked and measured at once but decoded when its samples are first needed, unless `decodeNow`
    // (the device layer asks for it when a device is open, so play never waits for a decode); a file
    // that turns out damaged then logs an error and plays as silence. A plain file is measured from
    // its pages (VorbisLength.h), any other by vorbisfile, which parses the whole setup header.
    static std::unique_ptr<AudioClip> Decode(const std::string& path, std::string name, std::string& error,
                                             bool decodeNow = true);
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples);
    // "Sounds/Jump" and "Jump" both give "Jump": the name inside the sounds folder.
    static std::string_view NameInSoundsFolder(std::string_view name);
    // The resource name ("sounds/X") of a data asset kept with the sounds ("Sounds/X" or "X").
    static std::string SoundsResourceName(std::string_view name);

    const std::string& name() const { return _name; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Frames: one sample per channel.
    int64_t sampleFrames() const { return _frames; }
    float length() const {
        return _frequency > 0 ? static_cast<float>(static_cast<double>(sampleFrames()) / _frequency) : 0.0f;
    }
    // Decodes an Ogg Vorbis clip on first use (see Decode).
    const std::vector<int16_t>& samples() const {
        if (!_encoded.empty()) DecodeNow();
        return _samples;
    }
    // Channel c of frame i in -1..1 (0 outside the clip).
    float SampleAt(int64_t frame, int channel) const {
        const std::vector<int16_t>& pcm = samples();
        if (frame < 0 || frame >= sampleFrames()) return 0.0f;
        const size_t at = static_cast<size_t>(frame * _channels + (channel < _channels ? channel : _channels - 1));
        return at < pcm.size() ? static_cast<float>(pcm[at]) / 32768.0f : 0.0f;
    }

    // The device layer's buffer (0: none yet).
    uint32_t deviceBuffer() const { return _buffer; }
    void SetDeviceBuffer(uint32_t buffer) { _buffer = buffer; }
    // Every clip alive, for the device layer to make and drop buffers.
    static const std::vector<AudioClip*>& LiveClips();

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
    void DecodeNow() const;

    std::string _name;
    std::string _path;
    int _channels = 0;
    int _frequency = 0;
    int64_t _frames = 0;
    mutable std::vector<int16_t> _samples;
    mutable std::vector<unsigned char> _encoded;  // an Ogg file not decoded yet
    uint32_t _buffer = 0;
};

template <>
struct FieldCodec<AudioClip*> {
    static constexpr FieldKind kKind = FieldKind::Custom;
    static constexpr bool kHasRefs = false;
    static bool Read(AudioClip*& out, const Json& j, ReadContext& ctx);
    static Json Write(AudioClip* const& v);
};

}  // namespace engine
