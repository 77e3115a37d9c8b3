// libFuzzer target for the settings store's reader (engine/platform/KeyValueStore). Every input
// is written as settings.json in a private folder (on /dev/shm when there is one: the store
// flushes its files to disk) and opened. Checks, for every input:
//   - opening never crashes, leaks or trips a sanitizer, and a file that is not a settings
//     object is kept whole as settings.json.corrupt;
//   - what the store kept saves to a file that reads back to the same values: saving the
//     reopened store writes the same text again, so no kept setting is lost on the next start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace {

std::filesystem::path gFolder;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RemoveFolder() {
  std::error_code ec;
  if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
  std::string pattern = (base / "dichroma-kvs-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  gFolder = pattern;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = gFolder / engine::KeyValueStore::kFileName;
  std::filesystem::path corrupt = file;
  corrupt += ".corrupt";
  std::error_code ec;
  std::filesystem::remove(corrupt, ec);
  WriteAll(file, data, size);

  std::string first;
  {
    engine::KeyValueStore store(file);
    if (std::filesystem::exists(corrupt, ec)) {
      const std::string kept = ReadAll(corrupt);
      if (kept.size() != size || (size > 0 && kept.compare(0, size, reinterpret_cast<const char*>(data), size) != 0))
        __builtin_trap();
    }
    if (!store.Save()) __builtin_trap();
    first = ReadAll(file);
  }
  std::filesystem::remove(corrupt, ec);
  engine::KeyValueStore again(file);
  if (std::filesystem::exists(corrupt, ec)) __builtin_trap();  // its own file must read
  if (!again.Save()) __builtin_trap();
  if (ReadAll(file) != first) __builtin_trap();
  return 0;
}
