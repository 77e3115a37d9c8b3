// `dichroma save dump|write|check`, run as the built binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "save/SaveTestSupport.h"

using namespace SaveTest;
using Json = nlohmann::ordered_json;

namespace {

// Runs the save subcommands as a user would, through the shell, and judges them by exit code,
// output and files. The first test takes a real save through dump, a hand edit, write, check and a
// second dump, and expects the edited JSON back unchanged. The others feed in damaged, missing or
// malformed input and expect a distinct exit code, a precise message and no output file.
struct RunResult {
  int exitCode;
  std::string output;  // stdout and stderr
};

RunResult RunDichroma(const std::string& arguments) {
  // Folding stderr into stdout lets the tests search error messages in the same string as normal
  // output. It also means a stray warning during a dump would break the JSON parse.
  const std::string command = std::string(DICHROMA_BINARY) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Keeps spaces and shell characters in a path from being interpreted; the path itself must not
// contain a single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

TEST(SaveCommands, DumpEditWriteAndCheck) {
  TempFolder folder;
  RunResult dump = RunDichroma("save dump " + Quoted(FixturePath("formatter-played.bin")));
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  Json json = Json::parse(dump.output);
  const Json expected = Json::parse(ReadBytes(FixturePath("formatter-played.json")));
  EXPECT_EQ(JsonDifference(json, expected), "");

  json["/_players/0/_lastPlayedLevelNum"_json_pointer] = 7;  // a hand edit
  // The largest float as dump prints it: a decimal just above the float range that rounds to it.
  json["/_players/0/_worlds/0/_levelsData/0/_time"_json_pointer] = 3.4028235e38;
  // The largest float is about 3.40282347e38, so this decimal lies some 3.4e30 beyond it. That is
  // less than half a float step there (about 1e31), so it rounds back to the largest float instead
  // of infinity.
  json["/_players/0/_worlds/0/_levelsData/0/_progress"_json_pointer] = -3.4028235e38;
  const std::string edited = folder.path + "/edited.json";
  std::ofstream(edited) << json.dump(2);
  const std::string out = folder.path + "/GameDynamicData";
  RunResult write = RunDichroma("save write " + Quoted(edited) + " " + Quoted(out));
  ASSERT_EQ(write.exitCode, 0) << write.output;
  EXPECT_EQ(RunDichroma("save check " + Quoted(out)).exitCode, 0);
  RunResult again = RunDichroma("save dump " + Quoted(out));
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(Json::parse(again.output), json) << "JSON -> save -> JSON is exact";
}

TEST(SaveCommands, UnreadableFilesAndBadJson) {
  TempFolder folder;
  const std::string damaged = folder.path + "/damaged";
  std::ofstream(damaged) << "not a save file";
  for (const std::string& file : {damaged, folder.path + "/missing"}) {
    RunResult dump = RunDichroma("save dump " + Quoted(file));
    EXPECT_EQ(dump.exitCode, 3) << file;
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(dump.output.rfind("unreadable: ", 0), 0u) << dump.output;
    EXPECT_EQ(std::count(dump.output.begin(), dump.output.end(), '\n'), 1) << dump.output;
    EXPECT_EQ(RunDichroma("save check " + Quoted(file)).exitCode, 3);
  }

  Json json = Json::parse(RunDichroma("save dump " + Quoted(FixturePath("formatter-played.bin"))).output);
  // The JSON stays well formed and just one value has the wrong type, so the failure comes from
  // the conversion and not from the parser.
  json["/_players/0/_worlds/0/_levelsData/1/_time"_json_pointer] = "slow";
  const std::string bad = folder.path + "/bad.json";
  std::ofstream(bad) << json.dump();
  const std::string out = folder.path + "/out";
  RunResult write = RunDichroma("save write " + Quoted(bad) + " " + Quoted(out));
  EXPECT_EQ(write.exitCode, 2);
  EXPECT_NE(write.output.find("/_players/0/_worlds/0/_levelsData/1/_time: expected a number"), std::string::npos) << write.output;
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing is written";

  const std::string notJson = folder.path + "/not.json";
  // This one fails earlier, while the text is being parsed, yet gives the same exit code 2.
  std::ofstream(notJson) << "{";
  EXPECT_EQ(RunDichroma("save write " + Quoted(notJson) + " " + Quoted(out)).exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(SaveCommands, WriteIntoAMissingFolderSaysWhyOnce) {
  TempFolder folder;
  const std::string out = folder.path + "/no/such/folder/GameDynamicData";
  RunResult write = RunDichroma("save write " + Quoted(FixturePath("formatter-played.json")) + " " + Quoted(out));
  EXPECT_EQ(write.exitCode, 1);
  const std::string reason = "could not save progress to " + out + ": cannot use the folder '" + folder.path +
                             "/no/such/folder': No such file or directory";
  const size_t first = write.output.find(reason);
  // Must stop the test when nothing is found: `first + 1` would wrap from npos to 0, and the next
  // search would prove nothing.
  ASSERT_NE(first, std::string::npos) << write.output;
  EXPECT_EQ(write.output.find(reason, first + 1), std::string::npos) << write.output;
}
