// The level complete screen in a whole-program run: a level finished from a fresh data folder
// reports its score, the screen shows its sequence and Continue goes back to the level selection.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// Writes the script into the folder, runs the built program on it through the shell and turns its
// stdout into JSON events. `code` is written only after the program has run, so if the pipe cannot
// be opened the caller keeps the value it passed in.
std::vector<Json> RunEvents(const TempFolder& folder, const std::string& script, const std::string& arguments, int& code) {
  const std::filesystem::path scriptPath = folder / "run.script";
  std::ofstream(scriptPath) << script;
  // The paths are quoted for the shell, while `arguments` goes in bare so that it splits into
  // separate options. Stderr goes to a file, which keeps stdout to event lines and lets a failed
  // test print it.
  const std::string command = std::string(DICHROMA_BINARY) + " --script '" + scriptPath.string() + "' --data-dir '" +
                              (folder / "data").string() + "' " + arguments + " --headless --events 2>'" +
                              (folder / "stderr.txt").string() + "'";
  std::vector<Json> events;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return events;
  std::string out;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
  const int status = ::pclose(pipe);
  // A program ended by a signal has no exit status; -1 stands apart from the real codes, 0 to 255.
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  // A line that is not JSON makes the parse throw, which fails the test.
  for (std::string line; std::getline(lines, line);) events.push_back(Json::parse(line));
  return events;
}

}  // namespace

TEST(LevelCompleteRun, AFinishedLevelReportsItsScoreShowsTheScreenAndContinuesToTheLevelSelection) {
  TempFolder folder;
  const std::string solution =
      (std::filesystem::path(DICHROMA_CONTENT_DIR) / "levels" / "Level-0-2.inputs").string();
  int code = -1;
  // `--level` opens the level directly, so the first wait does not go through the intro. The click
  // comes 200 frames after the complete screen opens, about 3.3 s at 60 frames a second, so the
  // sequence can bring up the buttons first.
  const std::vector<Json> events = RunEvents(folder,
                                             "0 wait scene Level-0-2 10\n"
                                             "+0 play " + solution + "\n"
                                             "+0 wait scene LevelCompleteNarrow 10\n"
                                             "+200 click ContinueButton\n"
                                             "+0 wait scene LevelSelection 5\n",
                                             "--level Level-0-2", code);
  ASSERT_EQ(code, 0) << std::ifstream(folder / "stderr.txt").rdbuf();

  // These point into `events`, which must not change while they are in use. With several events of
  // one kind, the last one wins.
  const Json* score = nullptr;
  const Json* shown = nullptr;
  std::vector<std::string> triggers, scenes;
  int achievements = 0;
  for (const Json& e : events) {
    const std::string name = e["event"];
    if (name == "score") score = &e;
    if (name == "levelComplete") shown = &e;
    if (name == "achievement") ++achievements;
    if (name == "trigger") triggers.push_back(e["name"]);
    if (name == "scene") scenes.push_back(e["name"]);
  }
  ASSERT_NE(score, nullptr);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ((*score)["leaderboard"], "103");
  EXPECT_EQ((*score)["ms"], (*shown)["ms"]) << "the score is the run's time in milliseconds";
  EXPECT_GT((*score)["ms"].get<int>(), 5000);
  EXPECT_GE(achievements, 1) << "a first finish earns at least one";
  // The first finish: the sequence, a new best time, the buttons; then Continue.
  const std::vector<std::string> expected = {"StartNormal", "ShowObjectives", "NewBestTime", "ShowButtons", "MoveDown"};
  // Comparing the whole list checks the order too, and an extra or repeated trigger fails.
  EXPECT_EQ(triggers, expected);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Level-0-2", "LevelCompleteNarrow", "LevelSelection"}));
}
