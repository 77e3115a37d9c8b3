// The tools on a data folder they share with a game or with each other: `simulate` says when the
// run's progress could not be saved (exit 4) and logs into the folder it was given, removes the
// temporary folders killed runs left behind, and `save write` waits its turn for the folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FolderLock.h"
#include "save/SaveTestSupport.h"

using namespace SaveTest;

namespace {

// Drives the built binary through the shell on temporary folders, then checks its exit code, its
// printed text and what is left on disk. A test first puts the folder into an awkward state: a
// directory where the save belongs, leftovers of earlier runs, or a lock held by a forked child.
// RunTool then runs one command to its end and returns both output streams as one string, and
// ReadText fetches files for comparison.
struct RunResult {
  int exitCode;
  std::string output;  // stdout and stderr
};

RunResult RunTool(const std::string& environment, const std::string& arguments) {
  // The environment text stands before the binary as shell assignments, so a TMPDIR set here
  // applies to this one run. The shell splits the arguments, so callers put paths in single quotes
  // themselves.
  const std::string command = environment + " " + DICHROMA_BINARY + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not an exit code. A run ended by a signal becomes -1, which
  // matches none of the codes the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DataFolderTools, SimulateSaysWhenTheProgressCouldNotBeSaved) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path + "/GameDynamicData");  // a save that cannot be replaced
  const RunResult run = RunTool("", "simulate LevelT-0-0 --max-seconds 0.5 --data-dir '" + folder.path + "'");
  EXPECT_EQ(run.exitCode, 4) << run.output;
  EXPECT_NE(run.output.find("dichroma simulate: 1 of 1 saves of the run's progress failed (see " + folder.path +
                            "/dichroma.log)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(ReadText(folder.path + "/dichroma.log").find("Progress will not be saved"), std::string::npos)
      << "the log is in the folder given after the subcommand";
  EXPECT_TRUE(std::filesystem::is_directory(folder.path + "/GameDynamicData"));
}

TEST(DataFolderTools, SimulateRemovesTheFoldersOfKilledRuns) {
  TempFolder temp;
  const std::string abandoned = temp.path + "/dichroma-simulate-killed";
  const std::string starting = temp.path + "/dichroma-simulate-justmade";  // no lock yet: another run's, just made
  const std::string unrelated = temp.path + "/dichroma-other";
  for (const std::string& dir : {abandoned, starting, unrelated}) std::filesystem::create_directory(dir);
  // The lock file exists but no process holds it, which sets this folder apart from `starting`,
  // where the file is missing and the folder must survive.
  std::ofstream(abandoned + "/" + engine::FolderLock::kFileName) << "12345\n";
  std::ofstream(abandoned + "/GameDynamicData") << "left behind";
  const RunResult run = RunTool("TMPDIR='" + temp.path + "'", "simulate LevelT-0-0 --max-seconds 0.2");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(abandoned));
  EXPECT_TRUE(std::filesystem::exists(starting));
  EXPECT_TRUE(std::filesystem::exists(unrelated));
  int left = 0;
  // The comparison adds 1 for an entry that is neither of the two survivors, so the new run's own
  // folder would be counted as well.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path)) left += entry.path() != starting && entry.path() != unrelated;
  EXPECT_EQ(left, 0) << "the run removed its own folder too";
}

TEST(DataFolderTools, SaveWriteWaitsForTheFolderToBeFree) {
  TempFolder folder;
  const std::string json = folder.path + "/save.json";
  {
    const RunResult dump = RunTool("", "save dump '" + FixturePath("formatter-played.bin") + "'");
    ASSERT_EQ(dump.exitCode, 0);
    std::ofstream(json) << dump.output;
  }
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t holder = ::fork();
  // The lock is taken after the fork, so its holder is a different process from the tool that has
  // to wait.
  if (holder == 0) {  // a game on the folder for one second
    std::string error;
    auto lock = engine::FolderLock::Acquire(folder.path, 0, error);
    char c = lock ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = ::write(held[1], &c, 1);
    ::sleep(1);
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child reports its lock. Without this byte the tool could reach the folder
  // first and never print the waiting message.
  ASSERT_EQ(::read(held[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  const RunResult write = RunTool("", "save write '" + json + "' '" + folder.path + "/GameDynamicData'");
  int status = 0;
  ::waitpid(holder, &status, 0);
  ::close(held[0]);
  ::close(held[1]);
  EXPECT_EQ(write.exitCode, 0) << write.output;
  EXPECT_NE(write.output.find("waiting for the folder '" + folder.path + "': another dichroma is using it"),
            std::string::npos)
      << write.output;
  EXPECT_EQ(RunTool("", "save dump '" + folder.path + "/GameDynamicData'").output, ReadText(json));
}
