#pragma once
// Log lines of the platform services, in one place.
#include <string>

namespace engine::platform_log {
void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
}
