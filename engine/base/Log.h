#pragma once
// Log: the engine log, at three levels, through spdlog to the console (stderr) and, once
// SetFile is called, to a log file as well.
//
//   Log::Info("Loaded");                  // the text as it stands (braces are not special)
//   Log::Warning("Level {} has no {}", n, what);  // fmt-style formatting with arguments
//   Log::Error(message);
//   Log::SetFile("/path/dichroma.log");   // returns false (and logs why) when it cannot open;
//                                         // appends to a regular file only (created when
//                                         // missing), never through a link, never waiting on
//                                         // a FIFO or device of that name
//
// LogCapture, for tests: records every message logged while it lives (level and exact text).
//   LogCapture capture;
//   ... code under test ...
//   EXPECT_TRUE(capture.Contains(LogLevel::Warning, "exact message"));
//   capture.Count(LogLevel::Error, "msg"); capture.entries(); capture.Clear();
//   capture.Count(LogLevel::Error);        // all errors
// While any capture is alive, messages still reach the console unless SetConsoleEnabled(false).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... Args>
    requires(sizeof...(Args) > 0)
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
    requires(sizeof...(Args) > 0)
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
    requires(sizeof...(Args) > 0)
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);
  static bool SetFile(const std::string& path);
  static void CloseFile();
  static void SetConsoleEnabled(bool enabled);
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return _entries; }
  bool Contains(LogLevel level, std::string_view message) const { return Count(level, message) > 0; }
  int Count(LogLevel level, std::string_view message) const;
  int Count(LogLevel level) const;
  void Clear() { _entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
};

}  // namespace engine
