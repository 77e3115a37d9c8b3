/*
 * Turns sound files into 16-bit samples and hands out shared clips by name. Load looks in a cache,
 * then finds the file and passes it to Decode, which picks the WAV or Ogg Vorbis path by content.
 * When decoding is deferred, an Ogg clip holds only its compressed bytes and measured length until
 * DecodeNow fills in the samples. Apart from the cache, a list of live clips is kept by the
 * constructor and destructor, so it also covers clips made by Create.
 */
#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VorbisLength.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kAssetPrefix = "Sounds/";

// Never destroyed: clips may go after the program's other statics (tests' own clips, the cache).
std::vector<AudioClip*>& Live() {
    static auto* live = new std::vector<AudioClip*>();
    return *live;
}

// Owns the clips that Load returns as raw pointers. The transparent std::less<> lets Load search
// with a string_view without building a string.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Cache() {
    static auto* cache = new std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>();
    return *cache;
}

// Appends the file to `bytes` in chunks. An empty file counts as a success here and is turned down
// later by the decoders.
bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

// Put together byte by byte, so neither the host's byte order nor the alignment of `p` matters.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// RIFF WAVE with 16-bit PCM samples, one or two channels.
bool DecodeWav(const std::vector<unsigned char>& b, const std::string& path, int& channels, int& frequency,
               std::vector<int16_t>& samples, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = path + ": not a WAV file";
        return false;
    }
    size_t at = 12;
    bool haveFormat = false;
    int bits = 0;
    // A chunk starts with a four-byte id and a four-byte size, so eight bytes must remain. Chunks
    // other than the two handled here are skipped.
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b.data() + at + 4);
        const unsigned char* body = b.data() + at + 8;
        size_t available = b.size() - (at + 8);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            if (size < 16 || available < 16) break;
            int format = Le16(body);
            channels = Le16(body + 2);
            frequency = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
            if (format != 1 || bits != 16) {
                error = path + ": only 16-bit PCM WAV files are supported";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The samples cannot be interpreted before the format is known, so a data chunk that
            // comes first ends in the error below.
            if (!haveFormat) break;
            // A data size larger than the file is cut to the bytes present, and an odd last byte
            // is dropped: size 1000 with 301 bytes left gives 300 bytes, or 150 samples.
            size_t bytes = std::min<size_t>(size, available) & ~static_cast<size_t>(1);
            samples.resize(bytes / 2);
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(Le16(body + 2 * i));
            if (channels < 1 || channels > 2 || frequency <= 0) {
                error = path + ": a sound needs one or two channels and a sample rate";
                return false;
            }
            // Keeps whole frames only: 151 samples in stereo become 150.
            samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a chunk of
        // size 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(size) + (size & 1u);
    }
    error = path + ": WAV file without a format and a data chunk";
    return false;
}

// A read position over bytes owned by the caller. `at` stays within 0 and the size, which the
// subtraction in ReadMemory relies on.
struct MemoryStream {
    const std::vector<unsigned char>* bytes;
    size_t at = 0;
};

// Follows fread: the result counts whole items, and 0 at the end of the bytes tells vorbisfile
// that the data is over.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    size_t want = size * count;
    size_t left = s->bytes->size() - s->at;
    size_t n = std::min(want, left);
    std::memcpy(out, s->bytes->data() + s->at, n);
    s->at += n;
    return size == 0 ? 0 : n / size;
}
// A target outside the bytes is refused and leaves the position as it was. Seeking to exactly the
// end is allowed, since vorbisfile does so to find the length.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                                                   : static_cast<ogg_int64_t>(s->bytes->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes->size())) return -1;
    s->at = static_cast<size_t>(to);
    return 0;
}
long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

// With samples null only checks the stream and measures it (frames).
bool DecodeOgg(const std::vector<unsigned char>& b, const std::string& path, int& channels, int& frequency,
               int64_t& frames, std::vector<int16_t>* samples, std::string& error) {
    MemoryStream stream{&b, 0};
    // No close callback, because the bytes belong to the caller and outlive `file`.
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    // vorbisfile cleans up after a failed open itself; every return after this point has to call
    // ov_clear.
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        error = path + ": not an Ogg Vorbis file";
        return false;
    }
    vorbis_info* info = ov_info(&file, -1);
    channels = info ? info->channels : 0;
    frequency = info ? static_cast<int>(info->rate) : 0;
    if (channels < 1 || channels > 2 || frequency <= 0) {
        ov_clear(&file);
        error = path + ": a sound needs one or two channels (this one has " + std::to_string(channels) + ")";
        return false;
    }
    // Negative when the length cannot be determined. Measuring reports that as damage, while
    // decoding only uses the value to reserve room and counts the real frames at the end.
    ogg_int64_t total = ov_pcm_total(&file, -1);
    frames = total > 0 ? total : 0;
    if (samples == nullptr) {
        ov_clear(&file);
        if (total < 0) {
            error = path + ": damaged Ogg Vorbis data";
            return false;
        }
        return true;
    }
    samples->reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    char chunk[16384];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 16-bit, signed samples. A call may return less than the chunk
        // holds, so the loop runs until 0 marks the end.
        long n = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            if (n == OV_HOLE) continue;  // a gap in the stream: keep what follows
            ov_clear(&file);
            error = path + ": damaged Ogg Vorbis data";
            return false;
        }
        size_t count = static_cast<size_t>(n) / 2;
        size_t old = samples->size();
        samples->resize(old + count);
        std::memcpy(samples->data() + old, chunk, count * 2);
    }
    ov_clear(&file);
    samples->resize(samples->size() - samples->size() % static_cast<size_t>(channels));
    // Replaces the total announced by the stream with what was really decoded; the two can differ
    // when the stream has gaps.
    frames = static_cast<int64_t>(samples->size()) / channels;
    return true;
}

// The Ogg Vorbis identification header at the start of a file, read without libvorbis: the first
// packet of the first page. Accepts what vorbisfile would open (version 0, 1 to 255 channels, a
// rate, block sizes 64 to 8192 with the short one not longer, framing bit) and gives its channels
// and rate, which are the stream's; the errors are those of DecodeOgg.
bool ReadOggIdentification(const std::vector<unsigned char>& b, const std::string& path, int& channels,
                           int& frequency, std::string& error) {
    constexpr size_t kPageHeader = 27, kIdentification = 30;
    auto notVorbis = [&] {
        error = path + ": not an Ogg Vorbis file";
        return false;
    };
    if (b.size() < kPageHeader || std::memcmp(b.data(), "OggS", 4) != 0 || b[4] != 0) return notVorbis();
    const size_t segments = b[26];
    if (b.size() < kPageHeader + segments) return notVorbis();
    size_t packet = 0;  // the first packet's length: its lacing values up to one below 255
    // A lacing value of 255 means the packet goes on: 255 then 10 gives 265 bytes, while a lone 30
    // gives 30.
    for (size_t i = 0; i < segments; ++i) {
        packet += b[kPageHeader + i];
        if (b[kPageHeader + i] < 255) break;
    }
    const unsigned char* p = b.data() + kPageHeader + segments;
    // Both the declared packet length and the bytes actually present must cover the header, since
    // the fixed offsets below reach up to p[29].
    if (packet < kIdentification || b.size() < kPageHeader + segments + kIdentification) return notVorbis();
    if (p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0 || Le32(p + 7) != 0) return notVorbis();
    channels = p[11];
    frequency = static_cast<int>(Le32(p + 12));
    // One byte holds both sizes as powers of two, the short one in the low half: 0xB8 gives 1 << 8
    // = 256 and 1 << 11 = 2048.
    const int shortBlock = 1 << (p[28] & 0x0f), longBlock = 1 << (p[28] >> 4);
    if (channels < 1 || frequency < 1 || shortBlock < 64 || longBlock < shortBlock || longBlock > 8192 ||
        (p[29] & 1) == 0)
        return notVorbis();
    // Tested after the format checks, so a valid stream with six channels is reported by its
    // channel count and not as a foreign file.
    if (channels > 2) {
        error = path + ": a sound needs one or two channels (this one has " + std::to_string(channels) + ")";
        return false;
    }
    return true;
}

}  // namespace

// Derives the frame count from the samples, which is 0 for a clip whose decoding is deferred;
// Decode then sets the measured count.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _samples(std::move(samples)) {
    _frames = _channels > 0 ? static_cast<int64_t>(_samples.size()) / _channels : 0;
    Live().push_back(this);
}

// Call it only while `_encoded` holds the file. The swap takes the bytes away, so they are freed
// on return, and another call would find nothing to decode and leave silence. The result is fitted
// to the measured length: if 1000 frames were measured and 900 decoded, 100 frames of zeros
// follow.
void AudioClip::DecodeNow() const {
    std::vector<unsigned char> encoded;
    encoded.swap(_encoded);
    int channels = 0, frequency = 0;
    int64_t frames = 0;
    std::string error;
    if (!DecodeOgg(encoded, _path, channels, frequency, frames, &_samples, error)) {
        Log::Error("audio: {}; the sound '{}' plays as silence", error, _name);
        _samples.clear();
    }
    // The length stays the one measured at load, so playing it keeps its timing either way.
    _samples.resize(static_cast<size_t>(_frames) * static_cast<size_t>(_channels), 0);
}

AudioClip::~AudioClip() {
    // The device is told first, while the samples still exist.
    AudioDevice::ForgetClip(*this);
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<AudioClip*>& AudioClip::LiveClips() { return Live(); }

// Does not fail: the channel count is forced into range (0 becomes 1, 6 becomes 2) and an
// incomplete last frame is cut off. The caller owns the clip, which does not enter the cache.
std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
    channels = std::clamp(channels, 1, 2);
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

// Each error begins with `path` exactly as given; Load cuts that many characters off to show
// another path instead.
std::unique_ptr<AudioClip> AudioClip::Decode(const std::string& path, std::string name, std::string& error,
                                             bool decodeNow) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    int channels = 0, frequency = 0;
    int64_t frames = 0;
    std::vector<int16_t> samples;
    // The content decides, not the extension. WAV data is converted at once, whatever `decodeNow`
    // says.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        if (!DecodeWav(bytes, path, channels, frequency, samples, error)) return nullptr;
        return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
    }
    // Decoding now yields samples and length together. Otherwise the header gives channels and
    // rate, and the length comes from the pages, or from vorbisfile when that does not work out.
    if (decodeNow) {
        if (!DecodeOgg(bytes, path, channels, frequency, frames, &samples, error)) return nullptr;
    } else if (!ReadOggIdentification(bytes, path, channels, frequency, error)) {
        return nullptr;
    } else if (!VorbisFramesFromPages(bytes, frames)) {
        // Not a plain file: vorbisfile checks and measures it, with its messages.
        if (!DecodeOgg(bytes, path, channels, frequency, frames, nullptr, error)) return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
    clip->_path = path;
    clip->_frames = frames;
    if (!decodeNow) clip->_encoded = std::move(bytes);
    return clip;
}

// Strips the prefix once at most and returns a view into the caller's characters, so it must not
// outlive them.
std::string_view AudioClip::NameInSoundsFolder(std::string_view name) {
    if (name.substr(0, kAssetPrefix.size()) == kAssetPrefix) name.remove_prefix(kAssetPrefix.size());
    return name;
}

std::string AudioClip::SoundsResourceName(std::string_view name) {
    return "sounds/" + std::string(NameInSoundsFolder(name));
}

AudioClip* AudioClip::Load(std::string_view requested, std::string& error) {
    std::string_view name = NameInSoundsFolder(requested);
    auto& cache = Cache();
    // Looked up by the stripped name, so "Sounds/hit" and "hit" share one clip. Failures are not
    // stored, so a later request tries the disk again.
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    if (!Resources::IsValidName(name)) {
        error = "sounds: invalid sound name '" + std::string(requested) + "'";
        return nullptr;
    }
    const std::string base = Resources::Root() + "/sounds/" + std::string(name);
    std::string path;
    // When both files exist the .ogg one wins. The error_code overload makes a failed check count
    // as no file instead of throwing.
    for (const char* extension : {".ogg", ".wav"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + extension, ec)) {
            path = base + extension;
            break;
        }
    }
    if (path.empty()) {
        std::string shown = Resources::DisplayPath("sounds/" + std::string(name), ".ogg");
        error = "sounds: no sound named '" + std::string(requested) + "' (" + shown + " or .wav)";
        return nullptr;
    }
    // Both extensions are four characters long, dot included.
    const std::string extension = path.substr(path.size() - 4);
    // Without a device nothing is mixed: decoding waits until the samples are wanted.
    std::unique_ptr<AudioClip> clip = Decode(path, std::string(name), error, AudioDevice::output() != AudioOutput::None);
    if (!clip) {
        // Swaps the full path at the front of the message for the display form and keeps the rest.
        error = Resources::DisplayPath("sounds/" + std::string(name), extension) + error.substr(path.size());
        return nullptr;
    }
    // Taken before the move into the cache, which leaves `clip` null.
    AudioClip* result = clip.get();
    cache.emplace(std::string(name), std::move(clip));
    return result;
}

AudioClip* AudioClip::Load(std::string_view name) {
    std::string error;
    AudioClip* clip = Load(name, error);
    if (!clip) Log::Error(error);
    return clip;
}

// Destroys the cached clips, so pointers obtained from Load must no longer be used. Each
// destructor also detaches its clip from the device and the live list.
void AudioClip::UnloadAll() { Cache().clear(); }

// A JSON null is a valid value meaning no sound. On failure `out` keeps its old value and the
// context receives the message from Load.
bool FieldCodec<AudioClip*>::Read(AudioClip*& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail(Expected("a sound name or null", j));
    std::string error;
    AudioClip* clip = AudioClip::Load(j.get<std::string>(), error);
    if (!clip) return ctx.Fail(error);
    out = clip;
    return true;
}

// For a loaded clip the name is the one without the folder prefix, which Read resolves to the same
// cache entry.
Json FieldCodec<AudioClip*>::Write(AudioClip* const& v) { return v ? Json(v->name()) : Json(nullptr); }

}  // namespace engine
