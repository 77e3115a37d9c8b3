/*
 * Checks the stream of one-line JSON events at three levels: the formatting of a single line, the
 * switching on and off of the sink with its clock, and the engine code that raises events. An
 * event passes from the emitter through the formatter to whichever sink was given to Enable,
 * stamped with the clock set by SetClock or else with the engine's own. Sink and clock are global
 * state, so each test that sets them must undo that before its captured list goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/ChannelService.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/Button.h"
#include "support/CountingNew.h"

using engine::RunEvents;

namespace {

// Events go to a list for the test's lifetime.
class CapturedEvents {
 public:
  // The sink keeps a pointer to this object, so it must stay where it was built until the
  // destructor runs.
  CapturedEvents() {
    RunEvents::Enable([this](std::string_view line) { lines.emplace_back(line); });
  }
  // Runs before `lines` is destroyed, so no event can reach a dead list. Clearing the clock keeps
  // a fixed time from leaking into the next test.
  ~CapturedEvents() {
    RunEvents::Disable();
    RunEvents::ClearClock();
  }
  std::vector<std::string> lines;
};

}  // namespace

TEST(RunEvents, LinesAreJsonWithTheClockFirstAndFieldsInOrder) {
  struct Case {
    std::string line;
    const char* expected;
  };
  // JSON has no NaN, so the line is expected to carry null in its place.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {RunEvents::FormatLine(139, 2.3166666, "scene", {{"name", "LevelT-0-0"}}),
       R"({"frame":139,"time":2.317,"event":"scene","name":"LevelT-0-0"})"},
      {RunEvents::FormatLine(0, 0, "save", {{"ok", true}}), R"({"frame":0,"time":0,"event":"save","ok":true})"},
      {RunEvents::FormatLine(5, 0.1, "channel", {{"name", "NotifyScreenChange"}, {"screen", 3}}),
       R"({"frame":5,"time":0.1,"event":"channel","name":"NotifyScreenChange","screen":3})"},
      {RunEvents::FormatLine(1, 0, "x", {{"n", 1.5}, {"f", 0.25f}, {"bad", nan}, {"big", int64_t{1} << 40}}),
       R"({"frame":1,"time":0,"event":"x","n":1.5,"f":0.25,"bad":null,"big":1099511627776})"},
      // Quotes, backslashes and control characters are escaped; UTF-8 passes as it stands.
      {RunEvents::FormatLine(0, 0, "warning", {{"message", "a \"b\" \\ c\n\td\x01 é 日本"}}),
       "{\"frame\":0,\"time\":0,\"event\":\"warning\",\"message\":\"a \\\"b\\\" \\\\ c\\n\\td\\u0001 é 日本\"}"},
      // Bytes that are not UTF-8 (a lone continuation byte, a cut sequence, an overlong form)
      // become U+FFFD, so every line stays valid JSON.
      {RunEvents::FormatLine(0, 0, "error", {{"message", "\x80x\xE6\x97y\xC0\xAF"}}),
       R"({"frame":0,"time":0,"event":"error","message":"\ufffdx\ufffd\ufffdy\ufffd\ufffd"})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line, c.expected);
    // The second check asks an independent parser, so a mistake shared by the formatter and the
    // expected text would still show.
    EXPECT_TRUE(nlohmann::json::accept(c.line)) << c.line;
  }
}

TEST(RunEvents, DisabledEmitsNothingAndAllocatesNothing) {
  std::vector<std::string> lines;
  RunEvents::Enable([&lines](std::string_view line) { lines.emplace_back(line); });
  RunEvents::Disable();
  EXPECT_FALSE(engine::RunEventsEnabled());
  const std::string name(100, 'n');  // longer than any small-string buffer
  // Read after the setup, so that the list, the sink and the long name do not count. Copying the
  // name even once in the loop would raise the total.
  const long before = testsupport::g_allocations.load();
  for (int i = 0; i < 100; ++i) engine::EmitRunEvent("scene", {{"name", name}, {"index", i}});
  EXPECT_EQ(testsupport::g_allocations.load() - before, 0);
  EXPECT_TRUE(lines.empty());
}

TEST(RunEvents, EngineEventsCarryTheRunnersClockOrTheEngines) {
  engine::HeadlessEngine engine;
  // Declared after the engine and so destroyed before it: the sink is gone by the time the engine
  // shuts down.
  CapturedEvents events;
  // With no clock set, three steps at 60 a second give frame 3 and time 0.05, as the first and
  // last lines expect.
  engine.Step(3);
  engine::EmitRunEvent("a");
  RunEvents::SetClock(120, 2.0);
  engine::Log::Warning("Level {} has no finish", 3);
  engine::Log::Info("not an event");
  engine::Log::Error("broken");
  RunEvents::ClearClock();
  engine::EmitRunEvent("b");
  // Five calls, four lines: Info writes no event.
  ASSERT_EQ(events.lines.size(), 4u);
  EXPECT_EQ(events.lines[0], R"({"frame":3,"time":0.05,"event":"a"})");
  EXPECT_EQ(events.lines[1], R"({"frame":120,"time":2,"event":"warning","message":"Level 3 has no finish"})");
  EXPECT_EQ(events.lines[2], R"({"frame":120,"time":2,"event":"error","message":"broken"})");
  EXPECT_EQ(events.lines[3], R"({"frame":3,"time":0.05,"event":"b"})");
}

TEST(RunEvents, AnEventRaisedInsideTheSinkIsDroppedNotRecursed) {
  std::vector<std::string> lines;
  RunEvents::Enable([&lines](std::string_view line) {
    lines.emplace_back(line);
    // Without a guard this would call the sink again without end. The line is stored before the
    // warning, so a nested event would show as a second entry.
    engine::Log::Warning("the sink logs");  // would come back into the sink
  });
  RunEvents::SetClock(0, 0);
  engine::EmitRunEvent("first");
  RunEvents::Disable();
  RunEvents::ClearClock();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"frame":0,"time":0,"event":"first"})");
}

// The engine's own emitters: scenes made active, button presses, channel service calls.
TEST(RunEvents, ScenesButtonsAndChannelCallsAreReported) {
  engine::HeadlessEngine engine;
  engine::SceneManager::RegisterScene("First", [](engine::Scene&) {});
  engine::SceneManager::RegisterScene("Extra", [](engine::Scene&) {});
  CapturedEvents events;
  // A fixed clock gives the expected lines one stamp, whatever the engine's own time is.
  RunEvents::SetClock(7, 0.5);
  ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
  ASSERT_TRUE(engine::SceneManager::LoadScene("Extra", engine::LoadSceneMode::Additive));  // not made active
  engine::GameObject* go = engine::GameObject::Create("OkButton");
  auto* button = go->AddComponent<engine::Button>();
  EXPECT_TRUE(button->Press());
  button->interactable = false;
  EXPECT_FALSE(button->Press());  // refused: nothing happened
  engine::ChannelService::NotifyScreenChange(4);
  bool rewarded = false;
  // The flag is read straight after the call, so the callback has to run before it returns.
  EXPECT_TRUE(engine::ChannelService::PlayRewardedVideo([&rewarded] { rewarded = true; }));
  EXPECT_TRUE(rewarded);
  const std::vector<std::string> expected = {
      R"({"frame":7,"time":0.5,"event":"scene","name":"First"})",
      R"({"frame":7,"time":0.5,"event":"click","name":"OkButton"})",
      R"({"frame":7,"time":0.5,"event":"channel","name":"NotifyScreenChange","screen":4})",
      R"({"frame":7,"time":0.5,"event":"channel","name":"PlayRewardedVideo"})",
  };
  // Equality of the whole list also proves what is absent: no line for the additive scene and none
  // for the refused press.
  EXPECT_EQ(events.lines, expected);
}
