#include "game/core/CoreLog.h"

#include <cstdio>

namespace {
void Write(const char* level, std::string_view message) {
  std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}
}  // namespace

void CoreLog::Info(std::string_view message) { Write("info", message); }
void CoreLog::Warning(std::string_view message) { Write("warning", message); }
void CoreLog::Error(std::string_view message) { Write("error", message); }
