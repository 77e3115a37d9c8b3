/*
 * Passes each message to spdlog as an argument of "{}", so braces inside it print literally.
 */
#include "engine/platform/PlatformLog.h"

#include <spdlog/spdlog.h>

namespace engine::platform_log {
void Info(const std::string& message) { spdlog::info("{}", message); }
void Warning(const std::string& message) { spdlog::warn("{}", message); }
void Error(const std::string& message) { spdlog::error("{}", message); }
}
