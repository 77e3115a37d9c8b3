#include "engine/base/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/platform/RunEvents.h"

namespace engine {

namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  std::vector<LogCapture*> captures;
};

LogState& L() {
  static LogState state;
  if (!state.console) {
    state.console = std::make_shared<spdlog::logger>("dichroma", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    state.console->set_pattern("[%l] %v");
    state.console->set_level(spdlog::level::info);
  }
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = L();
  for (LogCapture* c : s.captures) c->_entries.push_back({level, std::string(message)});
  if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", message);
  if (s.file) {
    s.file->log(ToSpd(level), "{}", message);
    s.file->flush();  // every line reaches the file at once, so a crash leaves its reason
  }
  if (level != LogLevel::Info && RunEventsEnabled())
    EmitRunEvent(level == LogLevel::Warning ? "warning" : "error", {{"message", message}});
}

bool Log::SetFile(const std::string& path) {
  LogState& s = L();
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    s.file = std::make_shared<spdlog::logger>("dichroma-file", sink);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::info);
    return true;
  } catch (const std::exception& e) {
    s.file.reset();
    Error("Log: cannot open the log file '" + path + "': " + e.what());
    return false;
  }
}

void Log::CloseFile() {
  LogState& s = L();
  if (s.file) s.file->flush();
  s.file.reset();
}

void Log::SetConsoleEnabled(bool enabled) { L().consoleEnabled = enabled; }

LogCapture::LogCapture() { L().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = L().captures;
  for (size_t i = captures.size(); i-- > 0;)
    if (captures[i] == this) {
      captures.erase(captures.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
  int n = 0;
  for (const LogEntry& e : _entries)
    if (e.level == level && e.message == message) ++n;
  return n;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const LogEntry& e : _entries)
    if (e.level == level) ++n;
  return n;
}

}  // namespace engine
