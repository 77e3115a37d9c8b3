// The settings store and save file fuzzers link their sources without the rest of the platform
// layer: the data folder is never asked for (the fuzzers open files at paths of their own), so it
// is a fixed private one, and every write is flushed as in a real data folder.
#include "engine/platform/Platform.h"

namespace engine {
const std::string& Platform::PersistentDataPath() {
  static const std::string path = "/nonexistent/dichroma-fuzz";
  return path;
}

bool Platform::NeedsDurableWrite(std::string_view) { return true; }
}  // namespace engine
