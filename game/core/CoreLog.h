#pragma once
// CoreLog: where the progress and save code sends its diagnostics (info, warning, error).
// One seam so the destination can follow the engine's log without touching callers.
#include <string_view>

namespace CoreLog {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
}  // namespace CoreLog
