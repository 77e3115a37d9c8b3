#pragma once
// RunEvents: a record of what happened in a run, one JSON object per line, for scripted runs
// (`dichroma --script FILE --events`), tests and tools that watch the whole program from outside.
//
//   if (engine::RunEventsEnabled())                       // cheap: one flag
//     engine::EmitRunEvent("scene", {{"name", scene.name()}});
//   engine::EmitRunEvent("save", {{"ok", true}});         // does nothing while disabled
//
// A line reads {"frame":F,"time":T,"event":NAME, fields in the order given}:
//
//   {"frame":139,"time":2.317,"event":"scene","name":"LevelT-0-0"}
//
// F is the 0-based frame the event happened in (frames of 1/60 s from program start) and T the
// program time in seconds at the start of that frame, rounded to the millisecond: the runner
// stamps them with SetClock before each frame; without a runner they come from engine::Time.
// Field values are texts, whole numbers, numbers (non-finite ones are written as null) and
// booleans. Texts are escaped for JSON; bytes that are not UTF-8 are written as U+FFFD.
//
// Disabled (the default), EmitRunEvent returns at once and allocates nothing, so it may sit in
// per-frame paths. Enabled, every line goes to the sink (stdout, flushed per line, unless a sink
// is given); an event raised from inside the sink is dropped rather than recursing.
//
// Events raised today (name: fields):
//   scene    name                     a scene became the active scene (engine/base/SceneManager)
//   click    name                     a Button was pressed; name is its object's (engine/ui)
//   warning  message                  a warning line of the engine log (engine/base/Log)
//   error    message                  an error line of the engine log
//   channel  name[, screen]           a channel service call: "NotifyScreenChange" with its screen
//                                     number, "PlayRewardedVideo" (engine/platform/ChannelService)
//   state    name                     the level run entered a state, by GameStateEnum name
//   save     ok[, error]              the progress was written to the save file, or not and why
//   sound    clip, volumeScale        a one-shot sound started (engine/audio, wired in app/ScriptRun)
//   music    track                    the music source got another track; "" for none (game/audio)
//   language code, user               a string table was loaded: its language code ("JA") and
//                                     whether the player chose it (game/localization)
//   end      code                     the scripted run ended with that exit code (app/ScriptRun)
//   score    leaderboard, ms          a finished run's score was reported (game/online/LeaderboardsManager)
//   achievement identifier, percent   an achievement was posted to the game service
//   levelComplete world, level, ms    the level complete screen opened for that run
//   trigger  object, name[, value]    a screen's animation trigger (or bool, with its value), from
//                                     the level complete screen ("LevelComplete")
//   selection name, world             the selection screens: "UpdateAnimationFinished" (the level
//                                     selection has shown every change), "WorldUnlock" (a world's
//                                     lock starts breaking open) (game/menus)
// Subsystems that have something a test or a trailer tool wants to see add theirs here the same
// way. Name events with a lowercase noun and fields in camelCase.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// One named value of an event. Holds views: build it in the call, as in the examples above.
struct RunEventField {
  enum class Kind : uint8_t { Text, Integer, Number, Boolean };

  RunEventField(std::string_view key, std::string_view value) : key(key), kind(Kind::Text), text(value) {}
  RunEventField(std::string_view key, const char* value)
      : key(key), kind(Kind::Text), text(value ? std::string_view(value) : std::string_view()) {}
  RunEventField(std::string_view key, const std::string& value) : key(key), kind(Kind::Text), text(value) {}
  RunEventField(std::string_view key, int value) : key(key), kind(Kind::Integer), integer(value) {}
  RunEventField(std::string_view key, int64_t value) : key(key), kind(Kind::Integer), integer(value) {}
  RunEventField(std::string_view key, double value) : key(key), kind(Kind::Number), number(value) {}
  RunEventField(std::string_view key, float value) : key(key), kind(Kind::Number), number(value) {}
  RunEventField(std::string_view key, bool value) : key(key), kind(Kind::Boolean), boolean(value) {}

  std::string_view key;
  Kind kind;
  std::string_view text;
  int64_t integer = 0;
  double number = 0;
  bool boolean = false;
};

bool RunEventsEnabled();
void EmitRunEvent(std::string_view event, std::initializer_list<RunEventField> fields = {});

class RunEvents {
 public:
  using Sink = std::function<void(std::string_view line)>;  // the line without its '\n'

  // Turns events on; an empty sink writes each line to stdout and flushes it.
  static void Enable(Sink sink = {});
  static void Disable();

  // The frame and program time stamped on the events that follow, until the next call or
  // ClearClock (then engine::Time's frame and unscaled time again).
  static void SetClock(int frame, double seconds);
  static void ClearClock();

  // The line EmitRunEvent writes, without the newline (also for tests).
  static std::string FormatLine(int frame, double seconds, std::string_view event,
                                std::initializer_list<RunEventField> fields);
};

}  // namespace engine
