#pragma once
// VorbisLength: the length of an Ogg Vorbis file in sample frames, read from its pages without
// decoding its code books.
//
//   int64_t frames = 0;
//   if (!engine::VorbisFramesFromPages(bytes, frames)) ... measure with vorbisfile instead
//
// The length is the one vorbisfile's ov_pcm_total gives: the granule position of the last page
// less the stream's starting offset (the granule position of the first audio page less the
// samples its packets make, never below 0). The samples of a packet follow from its block size,
// which needs the setup header's list of modes; that list is read from the end of the header
// (each mode is 41 bits whose window and transform types are zero, then the framing bit), where
// no code book has to be parsed, and checked against the granule positions of the later pages.
// Opening a file with vorbisfile parses every code book, about 0.5 M instructions per sound,
// which a run that mixes nothing paid for each clip it played.
//
// Only plain files are read: one logical stream, every page whole and in sequence (with a right
// checksum on the pages vorbisfile reads to measure), the audio starting on a page of its own,
// one or two modes, a page with a granule position after the headers, every later page's granule
// position where the block sizes put it. Anything else returns false and the caller asks
// vorbisfile. Every shipped sound is read here to the length vorbisfile gives (tests/audio).
#include <cstdint>
#include <vector>

namespace engine {

bool VorbisFramesFromPages(const std::vector<unsigned char>& bytes, int64_t& frames);

}  // namespace engine
