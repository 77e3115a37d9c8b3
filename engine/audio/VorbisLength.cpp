#include "engine/audio/VorbisLength.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr size_t kPageHeader = 27;
constexpr unsigned char kContinued = 0x01, kFirstPage = 0x02;

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int64_t Le64(const unsigned char* p) {
    return static_cast<int64_t>(static_cast<uint64_t>(Le32(p)) | static_cast<uint64_t>(Le32(p + 4)) << 32);
}

// Ogg's page checksum: CRC-32 with the polynomial 0x04c11db7, not reflected, starting at 0, over
// the whole page with its checksum field read as zeros.
uint32_t PageChecksum(const unsigned char* page, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

struct Page {
    int64_t granule;
    unsigned char flags;
};

// A packet: where it ends (the page that completes it), its length, its first byte and, for the
// three headers, all of it.
struct Packet {
    size_t firstPage = 0, lastPage = 0;
    size_t size = 0;
    int firstByte = -1;
    std::vector<unsigned char> bytes;
};

// Bit i of a packet, counted as Vorbis packs them: from the least significant bit of each byte.
int Bit(const std::vector<unsigned char>& b, size_t i) { return (b[i / 8] >> (i % 8)) & 1; }

uint32_t Bits(const std::vector<unsigned char>& b, size_t at, int count) {
    uint32_t v = 0;
    for (int i = 0; i < count; ++i) v |= static_cast<uint32_t>(Bit(b, at + i)) << i;
    return v;
}

// The setup header's modes, read from its end: their block flags, or empty when the end does not
// read as a list of modes. The end reads as a list of m modes when the m 41-bit fields before the
// framing bit have zero window and transform types and the 6 bits before them count m - 1. A
// shorter reading is often possible too (the last modes alone, their count read from the mapping
// number before them), so the longest reading is the list, as in other Vorbis readers; files
// with more than two modes (libvorbis writes two: short and long blocks) are left to vorbisfile.
std::vector<bool> ModeBlockFlags(const std::vector<unsigned char>& setup) {
    size_t last = setup.size();
    while (last > 0 && setup[last - 1] == 0) --last;
    if (last == 0) return {};
    int top = 7;
    while (!(setup[last - 1] >> top & 1)) --top;
    const size_t framing = (last - 1) * 8 + static_cast<size_t>(top);  // the framing bit
    constexpr size_t kMode = 41, kCount = 6, kPrefix = 7 * 8;          // "\x05vorbis" comes first
    size_t longest = 0;
    for (size_t modes = 1; modes <= 64 && framing >= kPrefix + kCount + kMode * modes; ++modes) {
        const size_t first = framing - kMode * modes;
        // Window and transform types of the mode furthest back; the later ones were checked.
        if (Bits(setup, first + 1, 16) != 0 || Bits(setup, first + 17, 16) != 0) break;
        if (Bits(setup, first - kCount, 6) == modes - 1) longest = modes;
    }
    if (longest == 0 || longest > 2) return {};
    std::vector<bool> flags;
    for (size_t m = 0; m < longest; ++m) flags.push_back(Bit(setup, framing - kMode * (longest - m)) != 0);
    return flags;
}

int BitsFor(size_t value) {
    int bits = 0;
    while (value) {
        ++bits;
        value >>= 1;
    }
    return bits;
}

}  // namespace

bool VorbisFramesFromPages(const std::vector<unsigned char>& b, int64_t& frames) {
    // The pages, checked whole; the packets put together from their segments.
    std::vector<Page> pages;
    std::vector<Packet> packets;
    bool open = false;  // the last packet continues on the next page
    bool audioGranuleSeen = false;
    uint32_t serial = 0, sequence = 0;
    for (size_t at = 0; at < b.size();) {
        if (b.size() - at < kPageHeader || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0) return false;
        const unsigned char* page = &b[at];
        const size_t segments = page[26];
        if (b.size() - at < kPageHeader + segments) return false;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
        const size_t size = kPageHeader + segments + body;
        if (b.size() - at < size) return false;
        // The pages vorbisfile reads to measure (the headers, the audio up to the first granule
        // position, the last page) must be whole; the others are only walked over.
        const bool lastPage = at + size == b.size();
        if ((!audioGranuleSeen || lastPage) && PageChecksum(page, size) != Le32(page + 22)) return false;
        const unsigned char flags = page[5];
        if (pages.empty()) {
            serial = Le32(page + 14);
            sequence = Le32(page + 18);
            if (!(flags & kFirstPage)) return false;
        } else if ((flags & kFirstPage) || Le32(page + 14) != serial || Le32(page + 18) != ++sequence) {
            return false;  // a chained or multiplexed stream, or a lost page
        }
        if (((flags & kContinued) != 0) != open) return false;
        const size_t index = pages.size();
        pages.push_back({Le64(page + 6), flags});
        const unsigned char* data = page + kPageHeader + segments;
        for (size_t i = 0; i < segments; ++i) {
            const size_t lacing = page[kPageHeader + i];
            if (!open) {
                packets.emplace_back();
                packets.back().firstPage = index;
            }
            Packet& packet = packets.back();
            if (lacing > 0 && packet.size == 0) packet.firstByte = data[0];
            if (packets.size() <= 3) packet.bytes.insert(packet.bytes.end(), data, data + lacing);
            packet.size += lacing;
            data += lacing;
            open = lacing == 255;
            if (!open) packet.lastPage = index;
        }
        if (packets.size() > 3 && Le64(page + 6) != -1) audioGranuleSeen = true;
        at += size;
    }
    if (open || packets.size() < 4) return false;

    // The headers: identification (block sizes), comment, setup (modes); the audio must begin on a
    // page of its own, as vorbisfile counts the starting offset from there.
    const Packet &identification = packets[0], &comment = packets[1], &setup = packets[2];
    auto isHeader = [](const Packet& p, unsigned char type) {
        return p.bytes.size() >= 7 && p.bytes[0] == type && std::memcmp(&p.bytes[1], "vorbis", 6) == 0;
    };
    if (!isHeader(identification, 1) || identification.bytes.size() < 30 || !isHeader(comment, 3) ||
        !isHeader(setup, 5) || packets[3].firstPage <= setup.lastPage)
        return false;
    const int64_t shortBlock = int64_t{1} << (identification.bytes[28] & 0x0f);
    const int64_t longBlock = int64_t{1} << (identification.bytes[28] >> 4);
    const std::vector<bool> blockFlags = ModeBlockFlags(setup.bytes);
    if (blockFlags.empty()) return false;
    const int modeBits = BitsFor(blockFlags.size() - 1);

    // The starting offset: the first audio page's granule position less the samples of the
    // packets completed up to it (a packet's samples are a quarter of its block and the last's).
    // The same count carried on to every later page but the last (whose end may be cut) must
    // give that page's granule position: a check that the modes were read right.
    int64_t accumulated = 0, lastBlock = -1, offset = 0;
    bool granuleFound = false;
    size_t next = 3;
    for (size_t p = setup.lastPage + 1; p < pages.size(); ++p) {
        for (; next < packets.size() && packets[next].lastPage == p; ++next) {
            const int first = packets[next].firstByte;
            if (first < 0 || (first & 1)) continue;  // empty, or not an audio packet
            const size_t mode = (static_cast<unsigned>(first) >> 1) & ((1u << modeBits) - 1);
            if (packets[next].size * 8 < static_cast<size_t>(1 + modeBits) || mode >= blockFlags.size()) continue;
            const int64_t block = blockFlags[mode] ? longBlock : shortBlock;
            if (lastBlock != -1) accumulated += (lastBlock + block) >> 2;
            lastBlock = block;
        }
        if (pages[p].granule == -1) continue;
        if (!granuleFound) {
            offset = pages[p].granule - accumulated;  // the starting offset, as vorbisfile takes it
            granuleFound = true;
        } else if (p + 1 < pages.size() && pages[p].granule != offset + accumulated) {
            return false;
        }
    }
    if (!granuleFound || pages.back().granule == -1) return false;
    if (offset < 0) offset = 0;
    const int64_t end = pages.back().granule < 0 ? 0 : pages.back().granule;
    frames = end - offset < 0 ? 0 : end - offset;
    return true;
}

}  // namespace engine
