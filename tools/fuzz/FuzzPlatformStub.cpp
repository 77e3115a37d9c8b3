// The settings store fuzzer links the store without SDL: its data folder is never asked for
// (the fuzzer opens stores at paths of its own), so the folder is a fixed private one.
#include "engine/platform/Platform.h"

namespace engine {
const std::string& Platform::PersistentDataPath() {
  static const std::string path = "/nonexistent/dichroma-fuzz";
  return path;
}
}  // namespace engine
