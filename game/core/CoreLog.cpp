/*
 * Forwards each message unchanged to the engine log's function of the same severity.
 */
#include "game/core/CoreLog.h"

#include "engine/base/Log.h"

void CoreLog::Info(std::string_view message) { engine::Log::Info(message); }
void CoreLog::Warning(std::string_view message) { engine::Log::Warning(message); }
void CoreLog::Error(std::string_view message) { engine::Log::Error(message); }
