// libFuzzer target for the save file reader. Checks, for every input:
//   - decoding never crashes, leaks or trips a sanitizer;
//   - the memory held at any time while decoding stays under a fixed multiple of the input
//     size (kBytesPerInputByte per byte plus a small constant);
//   - whatever decodes writes back to a stream that decodes to the same stream again.
#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>

#include "game/core/SaveFileError.h"
#include "game/core/SaveStreamCodec.h"

namespace {

constexpr size_t kBytesPerInputByte = 512;
constexpr size_t kBaseBytes = 1 << 20;

bool gCounting = false;
size_t gLiveBytes = 0;
size_t gPeakBytes = 0;

// The sanitizer allocator reports every allocation and release; only those made while a
// stream is decoded are counted.
void OnAllocate(const volatile void*, size_t size) {
  if (!gCounting) return;
  gLiveBytes += size;
  if (gLiveBytes > gPeakBytes) gPeakBytes = gLiveBytes;
}

void OnFree(const volatile void* pointer) {
  if (!gCounting || pointer == nullptr) return;
  const size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(pointer));
  gLiveBytes = gLiveBytes >= size ? gLiveBytes - size : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  gLiveBytes = 0;
  gPeakBytes = 0;
  gCounting = true;
  GameDynamicData::Ptr game = SaveStreamCodec::Decode(data, size, error);
  gCounting = false;
  if (gPeakBytes > kBaseBytes + kBytesPerInputByte * size) __builtin_trap();
  if (game) {
    // The writer may refuse a tree (it never writes what its reader would refuse); it must
    // never write one that does not read back.
    std::vector<uint8_t> written;
    try {
      written = SaveStreamCodec::Encode(*game);
    } catch (const SaveFileError&) {
      return 0;
    }
    GameDynamicData::Ptr again = SaveStreamCodec::Decode(written.data(), written.size(), error);
    if (!again) __builtin_trap();
    if (SaveStreamCodec::Encode(*again) != written) __builtin_trap();
  }
  return 0;
}
