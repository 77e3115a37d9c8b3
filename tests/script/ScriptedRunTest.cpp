// The scripted whole-program run, through the built dichroma executable: what a script does to
// the game, what --events reports, and the exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

// The PNG reader for the offscreen picture, private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

using Json = nlohmann::json;

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;  // stdout
  std::string err;  // stderr
  std::vector<Json> events;  // stdout, one JSON object per line
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs dichroma with the arguments; with `events`, every stdout line must be a JSON object.
Outcome Dichroma(const TempFolder& folder, const std::string& arguments, bool events = true,
             const std::string& environment = "") {
  const std::filesystem::path errPath = folder / "stderr.txt";
  const std::string command = environment + " " + std::string(DICHROMA_BINARY) + " " + arguments + " 2>" +
                              Quoted(errPath.string());
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return run;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, count);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(errPath);
  if (!events) return run;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    try {
      run.events.push_back(Json::parse(line));
    } catch (const Json::exception&) {
      ADD_FAILURE() << "not a JSON line on stdout: " << line;
    }
  }
  return run;
}

// A script file in the folder, and the arguments that run it headless with events on a fresh
// data folder of the test's own.
std::string Script(const TempFolder& folder, const std::string& text, const std::string& name = "run.script") {
  const std::filesystem::path path = folder / name;
  std::ofstream(path) << text;
  return "--script " + Quoted(path.string()) + " --data-dir " + Quoted((folder / "data").string());
}

std::vector<std::string> Names(const Outcome& run, const std::string& event) {
  std::vector<std::string> names;
  for (const Json& e : run.events)
    if (e.value("event", "") == event) names.push_back(e.value("name", ""));
  return names;
}

const Json* Find(const Outcome& run, const std::string& event) {
  for (const Json& e : run.events)
    if (e.value("event", "") == event) return &e;
  return nullptr;
}

// A shipped level's solution script.
std::string SolutionPath(const std::string& level) {
  return (std::filesystem::path(DICHROMA_TEST_FIXTURES).parent_path().parent_path() / "content" / "levels" /
          (level + ".inputs"))
      .string();
}

std::string Output(const Outcome& run) { return "stdout:\n" + run.out + "stderr:\n" + run.err; }

}  // namespace

// From a fresh data folder the intro opens the first level; its solution plays it to the end,
// the progress is saved and the level complete screen opens. Started again, the intro opens the
// main menu.
TEST(ScriptedRun, FirstStartPlaysTheFirstLevelToTheEndAndSaves) {
  TempFolder folder;
  const std::string solution = SolutionPath("LevelT-0-0");
  const Outcome run = Dichroma(folder, Script(folder,
                                          "# the very first start\n"
                                          "0 wait scene LevelT-0-0 10\n"
                                          "+0 play " + solution + "\n"
                                          "+0 wait scene LevelCompleteNarrow 10\n") +
                                       " --headless --events");
  ASSERT_EQ(run.exitCode, 0) << Output(run);
  EXPECT_EQ(Names(run, "scene"), (std::vector<std::string>{"Intro", "LevelT-0-0", "LevelCompleteNarrow"}));
  EXPECT_EQ(Names(run, "state"), (std::vector<std::string>{"Playing", "Finished"}));

  // Frames never go back; the intro's fade lasts 2.3 s (138 frames); the level is saved in the
  // frame it is finished, before the run reports the state; the run ends with its exit code.
  int frame = 0, finishFrame = -1, saveFrame = -1;
  bool savedBeforeFinished = false;
  for (const Json& e : run.events) {
    ASSERT_TRUE(e.contains("frame") && e.contains("time") && e.contains("event")) << e.dump();
    EXPECT_GE(e["frame"].get<int>(), frame) << e.dump();
    frame = e["frame"].get<int>();
    EXPECT_NEAR(e["time"].get<double>(), frame / 60.0, 0.001) << e.dump();
    if (e["event"] == "save" && finishFrame < 0) {
      EXPECT_EQ(e.value("ok", false), true) << e.dump();
      saveFrame = frame;
    }
    if (e["event"] == "state" && e["name"] == "Finished") {
      finishFrame = frame;
      savedBeforeFinished = saveFrame == frame;
    }
    if (e["event"] == "scene" && e["name"] == "LevelT-0-0") {
      EXPECT_EQ(frame, 138);
    }
  }
  EXPECT_TRUE(savedBeforeFinished) << Output(run);
  EXPECT_EQ(run.events.back(), Json::parse(R"({"frame":)" + std::to_string(frame) +
                                           R"(,"time":)" + run.events.back()["time"].dump() +
                                           R"(,"event":"end","code":0})"));
  EXPECT_EQ(Find(run, "error"), nullptr) << Output(run);
  EXPECT_EQ(Find(run, "warning"), nullptr) << Output(run);

  // What the save file holds: the first level finished, the first start over.
  const Outcome dump = Dichroma(folder, "save dump " + Quoted((folder / "data" / "GameDynamicData").string()), false);
  ASSERT_EQ(dump.exitCode, 0) << Output(dump);
  const Json progress = Json::parse(dump.out);
  EXPECT_EQ(progress["/_players/0/_worlds/0/_levelsData/0/_finished"_json_pointer], true);
  EXPECT_EQ(progress["/_players/0/_firstGameStart"_json_pointer], false);

  const Outcome again = Dichroma(folder, Script(folder, "0 wait scene MainMenu 1\n", "again.script") + " --headless --events");
  EXPECT_EQ(again.exitCode, 0) << Output(again);
  EXPECT_EQ(Names(again, "scene"), (std::vector<std::string>{"Intro", "MainMenu"}));
}

// `play` feeds a level run the way `dichroma simulate` does: a run that begins at program time 0,
// as simulate's does, ends in the same frame. Level-0-4's solution passes a checkpoint and ends
// differently when its inputs come a frame off, so it shows a replay that drifts.
TEST(ScriptedRun, PlayReplaysALevelRunAsSimulateDoes) {
  TempFolder folder;
  const std::string solution = SolutionPath("Level-0-4");
  const Outcome simulated =
      Dichroma(folder, "simulate Level-0-4 --inputs " + Quoted(solution) + " --json", false);
  ASSERT_EQ(simulated.exitCode, 0) << Output(simulated);
  const Json result = Json::parse(simulated.out);
  ASSERT_TRUE(result["finished"].get<bool>()) << simulated.out;
  int finishFrame = -1;
  for (const Json& e : result["events"])
    if (e["event"] == "finish") finishFrame = e["frame"].get<int>();

  // The level scene opened before the first frame: its run begins in program frame 0.
  const Outcome run =
      Dichroma(folder, Script(folder, "0 play " + solution + "\n") + " --headless --events --scene Level-0-4");
  ASSERT_EQ(run.exitCode, 0) << Output(run);
  EXPECT_EQ(Names(run, "state"), (std::vector<std::string>{"Playing", "Finished"})) << Output(run);
  for (const Json& e : run.events) {
    if (e.value("event", "") != "state") continue;
    EXPECT_EQ(e["frame"], e["name"] == "Playing" ? 0 : finishFrame) << e.dump();
  }
}

// Every device a script drives reaches the game: each of these pauses the first level.
TEST(ScriptedRun, KeysControllerTouchAndClicksReachTheGame) {
  const std::pair<const char*, const char*> cases[] = {
      {"key Escape tap", ""},
      {"pad start tap", ""},
      {"touch 0.969 0.05 tap", "PauseButton"},  // the HUD's pause button, top right
      {"click PauseButton", "PauseButton"},
  };
  for (const auto& [command, clicked] : cases) {
    SCOPED_TRACE(command);
    TempFolder folder;
    const Outcome run = Dichroma(
        folder, Script(folder, std::string("0 wait scene LevelT-0-0 10\n+30 ") + command + "\n+10 quit\n") +
                    " --headless --events");
    ASSERT_EQ(run.exitCode, 0) << Output(run);
    EXPECT_EQ(Names(run, "state"), (std::vector<std::string>{"Playing", "Paused"})) << Output(run);
    // A press of an on-screen button says which one it was.
    const std::vector<std::string> clicks = Names(run, "click");
    EXPECT_EQ(clicks, *clicked ? std::vector<std::string>{clicked} : std::vector<std::string>{}) << Output(run);
  }
}

TEST(ScriptedRun, BadScriptsAndOptionsExitTwoSayingWhatIsWrong) {
  TempFolder folder;
  const std::pair<std::string, std::string> cases[] = {
      {"0 wait scene Intro\n+5 jump\n", "run.script: line 2: unknown command 'jump'"},
      {"10 quit\n5 quit\n", "run.script: line 2: frame 5 comes before frame 10 of line 1"},
      {"0 quit\n\n1 shot a.png\n", "run.script: line 3: shot needs --offscreen WxH"},
      {"0 play /nonexistent/level.inputs\n",
       "run.script: line 1: play /nonexistent/level.inputs: cannot read the input script"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const Outcome run = Dichroma(folder, Script(folder, text) + " --headless --events");
    EXPECT_EQ(run.exitCode, 2) << Output(run);
    EXPECT_NE(run.err.find(message), std::string::npos) << Output(run);
    EXPECT_TRUE(run.events.empty()) << "nothing ran, so nothing happened:\n" << run.out;
  }
  const std::string script = Script(folder, "0 quit\n");
  const std::pair<std::string, std::string> options[] = {
      {"--script /nonexistent/run.script --headless", "/nonexistent/run.script: cannot read"},
      {script + " --headless --offscreen 320x180", "give --headless or --offscreen WxH, not both"},
      {script + " --offscreen 12", "--offscreen must be WIDTHxHEIGHT between 16 and 8192"},
      {script + " --headless --scene NoSuchScene", "unknown scene \"NoSuchScene\""},
      {script + " --headless --level Level-9-9", "no level named \"Level-9-9\""},
      {"--headless --events --frames 1", "--events needs --script FILE"},
      {"--headless --offscreen 320x180 --frames 1", "--offscreen needs --script FILE"},
  };
  for (const auto& [arguments, message] : options) {
    SCOPED_TRACE(arguments);
    const Outcome run = Dichroma(folder, arguments, false);
    EXPECT_EQ(run.exitCode, 2) << Output(run);
    EXPECT_NE(run.err.find(message), std::string::npos) << Output(run);
  }
}

// The run fails with exit 1 when it cannot do what the script says, and says so in an error
// event as well as on stderr; the last event is the exit code.
TEST(ScriptedRun, WaitsClicksAndTheTimeLimitFailWithExitOne) {
  struct Case {
    std::string script;
    std::string extra;
    std::string message;
    int lastFrame;
    std::string warning = "";  // a warning event expected before the failure
  };
  const std::string solution = SolutionPath("LevelT-0-0");
  const Case cases[] = {
      // The intro fades for 2.3 s on a first start: a second is not enough.
      {"0 wait scene MainMenu 1\n", "", "script: line 1: wait scene MainMenu: still in scene Intro after 1 s", 59},
      {"0 wait scene Nowhere 100\n", "--max-seconds 2",
       "script: --max-seconds 2 passed after 120 frames (line 1 waiting for scene Nowhere)", 119,
       "script: line 1: wait scene Nowhere: no scene of that name is known"},
      {"# the intro has no buttons\n5 click OkButton\n", "",
       "script: line 2: click OkButton: no such active button in scene Intro (active buttons of that name: none)", 5},
      {"0 wait scene LevelT-0-0 5\n+10 click PauseButton 1\n", "",
       "script: line 2: click PauseButton 1: no such active button in scene LevelT-0-0 (active buttons of that name: "
       "1)",
       149},
      // The main menu's stand-in waits for a person: no level run begins.
      {"0 play " + solution + "\n", "--scene MainMenu",
       "script: line 1: play " + solution + ": no level run began within 30 s (scene MainMenu)", 1799},
      // A level whose run is over, left alone: the time limit names what held the script.
      {"0 wait scene LevelT-0-0 5\n+0 key Escape tap\n+40 play " + solution + "\n", "--max-seconds 4",
       "script: --max-seconds 4 passed after 240 frames (line 3 waiting for a level run to begin)", 239},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempFolder folder;
    const Outcome run = Dichroma(folder, Script(folder, c.script) + " --headless --events " + c.extra);
    SCOPED_TRACE(c.extra);
    EXPECT_EQ(run.exitCode, 1) << Output(run);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << Output(run);
    const Json* error = Find(run, "error");
    ASSERT_NE(error, nullptr) << Output(run);
    EXPECT_EQ((*error)["message"], c.message);
    EXPECT_EQ((*error)["frame"], c.lastFrame);
    const Json* warning = Find(run, "warning");
    if (c.warning.empty()) {
      EXPECT_EQ(warning, nullptr) << Output(run);
    } else {
      ASSERT_NE(warning, nullptr) << Output(run);
      EXPECT_EQ((*warning)["message"], c.warning);
      EXPECT_EQ((*warning)["frame"], 0);
    }
    EXPECT_EQ(run.events.back()["event"], "end");
    EXPECT_EQ(run.events.back()["code"], 1);
  }
}

// Offscreen, with a real GL context and no display: `shot` writes the frame as a player sees it.
TEST(ScriptedRun, OffscreenShotWritesThePictureOfTheFrame) {
  TempFolder folder;
  const std::filesystem::path picture = folder / "level.png";
  const Outcome run = Dichroma(folder,
                           Script(folder, "0 wait scene LevelT-0-0 10\n+60 shot " + picture.string() + "\n") +
                               " --offscreen 320x180 --events",
                           true, "env -u DISPLAY ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(run.exitCode, 0) << Output(run);
  const Json* shot = Find(run, "shot");
  ASSERT_NE(shot, nullptr) << Output(run);
  EXPECT_EQ((*shot)["file"], picture.string());
  // The wait ends before frame 139, the first after the level opened; the picture is of the
  // frame 60 frames later.
  EXPECT_EQ((*shot)["frame"], 199);

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << picture;
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 180);
  // A drawn level, not a cleared screen: many colours.
  std::set<uint32_t> colours;
  for (int i = 0; i < width * height; ++i)
    colours.insert(uint32_t(pixels[4 * i]) << 16 | uint32_t(pixels[4 * i + 1]) << 8 | pixels[4 * i + 2]);
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 50u);
}
