// The fuzzer links the save reader without the engine: log lines go nowhere (a fuzzing run
// produces millions of them, and the reader's behaviour, not its messages, is under test).
#include "engine/base/Log.h"

namespace engine {
void Log::Write(LogLevel, std::string_view) {}
}  // namespace engine
