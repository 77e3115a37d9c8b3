// The core log for the save reader fuzzer: the fuzzer links the reader without the engine,
// and a log line per refused input would only slow the run down, so lines are dropped.
#include "game/core/CoreLog.h"

void CoreLog::Info(std::string_view) {}
void CoreLog::Warning(std::string_view) {}
void CoreLog::Error(std::string_view) {}
