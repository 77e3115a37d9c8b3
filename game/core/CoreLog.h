#pragma once
// Temporary log forwarding for game/core until the engine log is merged in.
#include <spdlog/spdlog.h>

#include <string>

namespace CoreLog {
inline void Info(const std::string& message) { spdlog::info("{}", message); }
inline void Warning(const std::string& message) { spdlog::warn("{}", message); }
inline void Error(const std::string& message) { spdlog::error("{}", message); }
} // namespace CoreLog
