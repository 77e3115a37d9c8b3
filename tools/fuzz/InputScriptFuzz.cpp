// libFuzzer target for the two line-based scripts a user hands the program:
//   - the level input script (game/util/InputScript): whatever parses writes back (Text) to a
//     text that parses to the same entries, and that text is a fixed point;
//   - the scripted-run text (engine/platform/RunScript): whatever parses keeps the promises of
//     its header (frames in order and in range, touches inside the screen, waits above 0).
// Every input goes through both parsers, so one corpus and one dictionary serve both.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/RunScript.h"
#include "game/util/InputScript.h"

namespace {

void CheckInputScript(std::string_view text) {
  InputScript script;
  std::string error;
  if (!InputScript::Parse(text, script, error)) {
    if (error.empty() || !script.entries.empty()) __builtin_trap();
    return;
  }
  int previous = 0;
  for (const InputScript::Entry& e : script.entries) {
    if (e.frame < previous || e.frame > InputScript::kMaxFrame) __builtin_trap();
    previous = e.frame;
  }
  const std::string written = script.Text();
  InputScript again;
  if (!InputScript::Parse(written, again, error)) __builtin_trap();
  if (again.entries.size() != script.entries.size()) __builtin_trap();
  for (size_t i = 0; i < script.entries.size(); ++i) {
    if (again.entries[i].frame != script.entries[i].frame || again.entries[i].action != script.entries[i].action)
      __builtin_trap();
  }
  if (again.Text() != written) __builtin_trap();
}

void CheckRunScript(std::string_view text) {
  using engine::RunScript;
  using engine::RunScriptCommand;
  RunScript script;
  std::string error;
  if (!RunScript::Parse(text, script, error)) {
    if (error.empty() || !script.commands.empty()) __builtin_trap();
    return;
  }
  int previous = 0;
  for (const RunScriptCommand& c : script.commands) {
    if (c.frame < previous || c.frame > RunScript::kMaxFrame || c.line < 1) __builtin_trap();
    previous = c.frame;
    switch (c.kind) {
      case RunScriptCommand::Kind::Key:
        if (c.key == engine::KeyCode::None) __builtin_trap();
        break;
      case RunScriptCommand::Kind::Pad:
        if (c.button < 0) __builtin_trap();
        break;
      case RunScriptCommand::Kind::Touch:
        if (!(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1)) __builtin_trap();
        break;
      case RunScriptCommand::Kind::Click:
        if (c.name.empty() || c.index < 0) __builtin_trap();
        break;
      case RunScriptCommand::Kind::WaitScene:
        if (c.name.empty() || !(c.seconds > 0) || !std::isfinite(c.seconds)) __builtin_trap();
        break;
      case RunScriptCommand::Kind::Play:
      case RunScriptCommand::Kind::Shot:
        if (c.path.empty()) __builtin_trap();
        break;
      case RunScriptCommand::Kind::Quit:
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckInputScript(text);
  CheckRunScript(text);
  return 0;
}
