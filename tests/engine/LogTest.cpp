// Log: exact texts reach captures and the log file; formatting only when arguments are given.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

TEST(Log, CapturesExactTextsAndFormatsOnlyWithArguments) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("Time {0}{1}:{2:00}");  // no arguments: braces are text
    Log::Warning("Level {} has {} coins", 3, 12);
    Log::Error(std::string("broken"));
    EXPECT_TRUE(inner.Contains(LogLevel::Info, "Time {0}{1}:{2:00}"));
    EXPECT_TRUE(inner.Contains(LogLevel::Warning, "Level 3 has 12 coins"));
    EXPECT_FALSE(inner.Contains(LogLevel::Warning, "broken")) << "levels must match";
    EXPECT_EQ(inner.Count(LogLevel::Error), 1);
    inner.Clear();
    EXPECT_TRUE(inner.entries().empty());
  }
  Log::Info("after");
  EXPECT_EQ(outer.entries().size(), 4u);
  EXPECT_EQ(outer.entries().back().message, "after");
}

TEST(Log, WritesToTheLogFileAndReportsAnUnopenableOne) {
  // A folder of its own: other test runs on the machine write logs at the same time.
  TempFolder dir;
  std::filesystem::path file = dir / "run.log";
  ASSERT_TRUE(Log::SetFile(file.string()));
  Log::Warning("to the file");
  Log::CloseFile();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[warning] to the file"), std::string::npos) << text.str();

  // A path through a plain file cannot be opened.
  LogCapture log;
  EXPECT_FALSE(Log::SetFile((file / "x.log").string()));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A crash or a kill leaves everything logged before it: each line is in the file as soon as it
// was written, while the log is still open.
TEST(Log, EachLineIsInTheFileWhileTheLogIsOpen) {
  TempFolder dir;
  const std::filesystem::path file = dir / "run.log";
  ASSERT_TRUE(Log::SetFile(file.string()));
  auto contents = [&] {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::pair<void (*)(std::string_view), const char*> lines[] = {
      {&Log::Info, "[info] started"}, {&Log::Warning, "[warning] odd"}, {&Log::Error, "[error] broken"}};
  for (const auto& [write, expected] : lines) {
    const std::string message = std::string(expected).substr(std::string(expected).find(' ') + 1);
    write(message);
    EXPECT_NE(contents().find(expected), std::string::npos) << expected;
  }
  Log::CloseFile();
}

// Only a regular file is a log: a FIFO of that name must not block the program (with no reader
// the open would wait for ever), a link must not be written through, a folder is not a file.
TEST(Log, OpensOnlyARegularFileNeverThroughALinkNeverWaiting) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dichroma-log-kinds-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path victim = dir / "victim";
  std::ofstream(victim) << "untouched";
  struct Case {
    const char* name;
    void (*plant)(const std::filesystem::path& log, const std::filesystem::path& victim);
    const char* reason;
  };
  const Case cases[] = {
      {"fifo", [](const std::filesystem::path& log, const std::filesystem::path&) { ::mkfifo(log.c_str(), 0600); },
       "it is not a regular file"},
      {"link", [](const std::filesystem::path& log, const std::filesystem::path& v) { std::filesystem::create_symlink(v, log); },
       "it is a link, and the log is not written through links"},
      {"dangling link",
       [](const std::filesystem::path& log, const std::filesystem::path& v) { std::filesystem::create_symlink(v.string() + "-new", log); },
       "it is a link, and the log is not written through links"},
      {"folder", [](const std::filesystem::path& log, const std::filesystem::path&) { std::filesystem::create_directory(log); },
       "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path log = dir / (std::string(c.name) + ".log");
    c.plant(log, victim);
    LogCapture capture;
    EXPECT_FALSE(Log::SetFile(log.string()));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.entries()[0].message, "Log: cannot open the log file '" + log.string() + "': " + c.reason);
    Log::Warning("not to the victim");
  }
  Log::CloseFile();
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");
  EXPECT_FALSE(std::filesystem::exists(victim.string() + "-new"));
  std::filesystem::remove_all(dir);
}

}  // namespace
