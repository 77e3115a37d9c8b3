// Saves crafted to stall or confuse their readers and writers: reading any file up to the size
// cap stays linear (the game's load, `save check`, `save dump`, `save write`), and two tools
// writing one save at once never leave it empty, torn or foreign.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/core/NrbfDocument.h"
#include "game/core/SaveJson.h"
#include "game/core/SerializationHelpers.h"
#include "save/SaveTestSupport.h"

extern char** environ;

using namespace SaveTest;
using Json = nlohmann::ordered_json;

namespace {

// Far above what a linear reader needs for 16 MiB sanitized, and far below what a quadratic one
// took (minutes). Measured as this process's CPU time, so a machine loaded by other work (a wall
// clock under a load of 50 took three times as long) does not fail it.
constexpr double kLinearBudgetSeconds = 15;

double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double SecondsSince(double start) { return ProcessCpuSeconds() - start; }

// A played save with `count` library records after the header, filling the file up to the cap.
std::vector<uint8_t> ManyLibraries(size_t count) {
  const std::vector<uint8_t> save = Fixture("formatter-played.bin");
  std::vector<uint8_t> bytes(save.begin(), save.begin() + 17);  // the stream header
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "L" + std::to_string(i);
    const int32_t id = static_cast<int32_t>(1000 + i);
    bytes.push_back(12);  // BinaryLibrary
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<uint8_t>(id >> (8 * b)));
    bytes.push_back(static_cast<uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  bytes.insert(bytes.end(), save.begin() + 17, save.end());
  return bytes;
}

GameDynamicData::Ptr ManyScores(int count) {
  GameDynamicData::Ptr game = PlayedTree();
  for (int i = 0; i < count; ++i) game->GameCenterDynamicData().AddNonSubmittedScore(std::to_string(1'000'000 + i), i);
  return game;
}

pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

TEST(CraftedSave, ManyLibraryRecordsReadInLinearTime) {
  const std::vector<uint8_t> bytes = ManyLibraries(1'100'000);
  ASSERT_LE(bytes.size(), Nrbf::Document::kMaxStreamSize);
  ASSERT_GT(bytes.size(), Nrbf::Document::kMaxStreamSize * 3 / 4);
  const double start = ProcessCpuSeconds();
  std::string reason;
  GameDynamicData::Ptr game = SerializationHelpers::DecodeTree(bytes.data(), bytes.size(), reason);
  EXPECT_LT(SecondsSince(start), kLinearBudgetSeconds);
  EXPECT_NE(game, nullptr) << "libraries nobody refers to are allowed: " << reason;
}

TEST(CraftedSave, ManyScoresGoThroughTheJsonFormInLinearTime) {
  GameDynamicData::Ptr game = ManyScores(200'000);
  const double start = ProcessCpuSeconds();
  const std::vector<uint8_t> bytes = SerializationHelpers::EncodeTree(*game);
  std::string reason;
  GameDynamicData::Ptr decoded = SerializationHelpers::DecodeTree(bytes.data(), bytes.size(), reason);
  ASSERT_NE(decoded, nullptr) << reason;
  std::stringstream text(SaveJson::ToJson(*decoded).dump(2));
  Json json;
  std::string error;
  ASSERT_TRUE(SaveJson::Parse(text, json, error)) << error;
  GameDynamicData::Ptr back = SaveJson::FromJson(json, error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_LT(SecondsSince(start), kLinearBudgetSeconds);
  EXPECT_EQ(SaveJson::ToJson(*back), SaveJson::ToJson(*decoded)) << "the round trip keeps every score in its order";
}

TEST(CraftedSave, TheLinearJsonReaderReadsWhatThePlainOneReads) {
  const char* texts[] = {
      R"({"b": 1, "a": [true, null, 2.5, "x", {"k": -3}], "c": {}})",
      R"({"twice": 1, "other": 2, "twice": 3})",  // a repeated key keeps its place, takes the last value
      R"([[], [[1]], {"": ""}])",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::stringstream in(text);
    Json json;
    std::string error;
    ASSERT_TRUE(SaveJson::Parse(in, json, error)) << error;
    EXPECT_EQ(json.dump(), Json::parse(text).dump());
  }
  std::stringstream broken(R"({"a": [1, 2)");
  Json json;
  std::string error;
  EXPECT_FALSE(SaveJson::Parse(broken, json, error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

// Two `save write` runs on one file at once, one of them killed at a random moment: the file is
// always one writer's whole save, never empty or torn; a file exists whenever a run says it saved,
// and both runs succeed when neither is killed (the second waits for the first).
TEST(CraftedSave, TwoWritersOnOneSaveNeverLeaveItEmptyOrTorn) {
  TempFolder folder;
  const std::string out = folder.path + "/GameDynamicData";
  GameDynamicData::Ptr trees[2] = {PlayedTree(), ManyScores(2000)};
  std::vector<uint8_t> expected[2];
  std::string json[2];
  for (int i = 0; i < 2; ++i) {
    json[i] = folder.path + "/tree" + std::to_string(i) + ".json";
    std::ofstream(json[i]) << SaveJson::ToJson(*trees[i]).dump();
    std::string error;  // what `save write` makes of the JSON (its dictionaries' bookkeeping is recomputed)
    expected[i] = SerializationHelpers::EncodeTree(*SaveJson::FromJson(SaveJson::ToJson(*trees[i]), error));
  }
  std::mt19937 random(12345);
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    std::filesystem::remove(out);
    pid_t writers[2];
    for (int i = 0; i < 2; ++i) writers[i] = Spawn({DICHROMA_BINARY, "save", "write", json[i], out});
    const int victim = trial % 2;
    if (trial < 8) {  // the last trials let both finish
      ::usleep(std::uniform_int_distribution<int>(0, 400'000)(random));
      ::kill(writers[victim], SIGKILL);
    }
    bool succeeded[2];
    for (int i = 0; i < 2; ++i) {
      int status = 0;
      ASSERT_EQ(::waitpid(writers[i], &status, 0), writers[i]);
      succeeded[i] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (trial >= 8) {
      EXPECT_TRUE(succeeded[0] && succeeded[1]) << "both writers take their turn";
    }
    if (!std::filesystem::exists(out)) {
      EXPECT_FALSE(succeeded[0] || succeeded[1]) << "a writer said it saved, and there is no file";
      continue;
    }
    const std::vector<uint8_t> bytes = ReadBytes(out);
    EXPECT_TRUE(bytes == expected[0] || bytes == expected[1]) << "the file is one writer's whole save (" << bytes.size() << " bytes)";
  }
}
