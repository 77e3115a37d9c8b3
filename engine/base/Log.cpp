/*
 * Sends each message given to Log::Write to every live LogCapture, to stderr while the console is
 * enabled, to the log file while one is open and, for warnings and errors, to the run events when
 * those are on. One lazily built LogState holds the loggers, the console switch and the list of
 * captures, and both Log and LogCapture work on it. SetFile installs a new file logger or, when it
 * fails, leaves none.
 */
#include "engine/base/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/platform/RunEvents.h"

namespace engine {

namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  // Not owned: a capture adds itself on construction and takes itself out on destruction.
  std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works from constructors of static objects elsewhere.
LogState& L() {
  static LogState state;
  if (!state.console) {
    state.console = std::make_shared<spdlog::logger>("dichroma", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    state.console->set_pattern("[%l] %v");
    state.console->set_level(spdlog::level::info);
  }
  return state;
}

// The log file through a descriptor opened by OpenLogFile (appending, buffered; flush writes it out).
class LogFileSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit LogFileSink(std::FILE* file) : _file(file) {}
  ~LogFileSink() override { std::fclose(_file); }

 protected:
  // base_sink calls this with its mutex held, so lines from several threads do not mix.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    std::fwrite(formatted.data(), 1, formatted.size(), _file);
  }
  void flush_() override { std::fflush(_file); }

 private:
  std::FILE* _file;
};

// Opens (or creates) the log for appending, only when it is a regular file: never through a link,
// never waiting (a FIFO of that name would block the program for ever).
std::FILE* OpenLogFile(const std::string& path, std::string& error) {
  int fd;
  do {
    // O_NONBLOCK makes a FIFO without a reader fail with ENXIO instead of waiting, and O_NOFOLLOW
    // makes a link at the end of the path fail with ELOOP.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = errno == ELOOP ? "it is a link, and the log is not written through links"
            : errno == ENXIO ? "it is not a regular file"
                             : std::strerror(errno);
    return nullptr;
  }
  struct stat info;
  // Checked on the open descriptor, so the path cannot come to mean another file between check and
  // use. A FIFO that has a reader opens without error and is turned away here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "it is not a regular file";
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);  // blocking again: a regular file never waits anyway
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) {
    // Read before close, which may change errno.
    error = std::strerror(errno);
    ::close(fd);
  }
  return file;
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
  // The message is an argument and not the format, so braces in it print as they stand.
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
    std::string error;
    std::FILE* file = OpenLogFile(path, error);
    if (!file) throw std::runtime_error(error);
    auto sink = std::make_shared<LogFileSink>(file);
    // Dropping the old logger releases its sink, whose destructor closes the earlier file.
    s.file = std::make_shared<spdlog::logger>("dichroma-file", sink);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::info);
    return true;
  } catch (const std::exception& e) {
    // Reset first, so the error below does not go to a file opened earlier; that file is given up
    // too.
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
  // Searches from the newest, so nested captures are found at the first step.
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
