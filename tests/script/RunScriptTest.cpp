/*
 * Checks how script text becomes a list of commands, each with a frame, a source line and the
 * fields its kind uses. Good lines are compared field by field, and bad ones by their exact
 * message, since that is what the writer of a script sees. Parse reports failure through its
 * return value and an error string, and leaves the caller's script untouched; on success it
 * replaces the commands already there. LoadFile is checked only for paths that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/RunScript.h"

using engine::KeyCode;
using engine::RunScript;
using Command = engine::RunScriptCommand;
using Kind = Command::Kind;
using Press = Command::Press;

namespace {

// Parses text that must hold exactly one command. The checks here do not stop the test, so an
// empty result gives a default command instead of reading the front of an empty list.
Command ParseOne(const std::string& line) {
  RunScript script;
  std::string error;
  EXPECT_TRUE(RunScript::Parse(line, script, error)) << error;
  EXPECT_EQ(script.commands.size(), 1u);
  return script.commands.empty() ? Command{} : script.commands.front();
}

}  // namespace

TEST(RunScript, ReadsEveryCommand) {
  // One row holds the expected value of each field. Those a command does not use are listed with
  // their defaults, so a value that strays into the wrong field is caught. A few defaults are not
  // zero: a wait without SECONDS gets 30.
  struct Case {
    const char* line;
    Kind kind;
    Press press;
    KeyCode key;
    int button;
    float x, y;
    const char* name;
    int index;
    float seconds;
    const char* path;
  };
  // Key names ignore case and may hold a space, as in `Left Ctrl`, so the press is the last word
  // and the name is what stands before it. The same `a` is a key after `key` but button 0 after
  // `pad`, where the key stays None. File paths keep their spaces, and the .png ending may be in
  // capitals.
  const Case cases[] = {
      {"0 key Space down", Kind::Key, Press::Down, KeyCode::Space, 0, 0, 0, "", 0, 0, ""},
      {"0 key left up", Kind::Key, Press::Up, KeyCode::LeftArrow, 0, 0, 0, "", 0, 0, ""},
      {"0 key Return tap", Kind::Key, Press::Tap, KeyCode::Return, 0, 0, 0, "", 0, 0, ""},
      {"0 key Left Ctrl down", Kind::Key, Press::Down, KeyCode::LeftControl, 0, 0, 0, "", 0, 0, ""},
      {"0 key a tap", Kind::Key, Press::Tap, KeyCode::A, 0, 0, 0, "", 0, 0, ""},
      {"0 key 7 tap", Kind::Key, Press::Tap, KeyCode::Alpha7, 0, 0, 0, "", 0, 0, ""},
      {"0 key UpArrow tap", Kind::Key, Press::Tap, KeyCode::UpArrow, 0, 0, 0, "", 0, 0, ""},
      {"0 key F11 tap", Kind::Key, Press::Tap, KeyCode::F11, 0, 0, 0, "", 0, 0, ""},
      {"0 pad a down", Kind::Pad, Press::Down, KeyCode::None, 0, 0, 0, "", 0, 0, ""},
      {"0 pad start tap", Kind::Pad, Press::Tap, KeyCode::None, 7, 0, 0, "", 0, 0, ""},
      {"0 pad back tap", Kind::Pad, Press::Tap, KeyCode::None, 6, 0, 0, "", 0, 0, ""},
      {"0 pad rightshoulder up", Kind::Pad, Press::Up, KeyCode::None, 5, 0, 0, "", 0, 0, ""},
      {"0 pad dpright tap", Kind::Pad, Press::Tap, KeyCode::None, 14, 0, 0, "", 0, 0, ""},
      {"0 touch 0.25 1 tap", Kind::Touch, Press::Tap, KeyCode::None, 0, 0.25f, 1.0f, "", 0, 0, ""},
      {"0 click StartButton", Kind::Click, Press::Tap, KeyCode::None, 0, 0, 0, "StartButton", 0, 0, ""},
      {"0 click LevelButton 3", Kind::Click, Press::Tap, KeyCode::None, 0, 0, 0, "LevelButton", 3, 0, ""},
      {"0 wait scene MainMenu", Kind::WaitScene, Press::Tap, KeyCode::None, 0, 0, 0, "MainMenu", 0, 30, ""},
      {"0 wait scene Main 2.5", Kind::WaitScene, Press::Tap, KeyCode::None, 0, 0, 0, "Main", 0, 2.5f, ""},
      {"0 play content/levels/LevelT-0-0.inputs", Kind::Play, Press::Tap, KeyCode::None, 0, 0, 0, "", 0, 0,
       "content/levels/LevelT-0-0.inputs"},
      {"0 shot my pictures/first.PNG", Kind::Shot, Press::Tap, KeyCode::None, 0, 0, 0, "", 0, 0,
       "my pictures/first.PNG"},
      {"0 quit", Kind::Quit, Press::Tap, KeyCode::None, 0, 0, 0, "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Command command = ParseOne(c.line);
    EXPECT_EQ(command.kind, c.kind);
    // Only these three kinds carry a press; the Tap in the other rows is a filler and is not
    // compared.
    if (c.kind == Kind::Key || c.kind == Kind::Pad || c.kind == Kind::Touch) {
      EXPECT_EQ(command.press, c.press);
    }
    EXPECT_EQ(command.key, c.key);
    EXPECT_EQ(command.button, c.button);
    EXPECT_FLOAT_EQ(command.x, c.x);
    EXPECT_FLOAT_EQ(command.y, c.y);
    EXPECT_EQ(command.name, c.name);
    EXPECT_EQ(command.index, c.index);
    EXPECT_FLOAT_EQ(command.seconds, c.seconds);
    EXPECT_EQ(command.path, c.path);
  }
}

TEST(RunScript, FramesCommentsAndRelativeFrames) {
  RunScript script;
  std::string error;
  ASSERT_TRUE(RunScript::Parse("# a run\n\n10 key Space down   # hold\n+5 key Space up\r\n+0 quit\n  \t\n20 click A",
                               script, error))
      << error;
  ASSERT_EQ(script.commands.size(), 4u);
  const int frames[] = {10, 15, 15, 20};
  const int lines[] = {3, 4, 5, 7};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(script.commands[i].frame, frames[i]);
    EXPECT_EQ(script.commands[i].line, lines[i]);
  }
  // A script of comments only, or nothing at all, is a script without commands.
  ASSERT_TRUE(RunScript::Parse("# nothing yet\n", script, error));
  // The script still held four commands from the parse above, so an empty list shows that a
  // successful parse replaces the old content.
  EXPECT_TRUE(script.commands.empty());
  ASSERT_TRUE(RunScript::Parse("", script, error));
  EXPECT_TRUE(script.commands.empty());
  // A byte order mark before the first line is not part of it.
  ASSERT_TRUE(RunScript::Parse("\xEF\xBB\xBF" "3 quit", script, error)) << error;
  // `at` throws on an empty list, so a parse that yields no command fails the test cleanly.
  EXPECT_EQ(script.commands.at(0).frame, 3);
  // The first line's +N counts from frame 0.
  ASSERT_TRUE(RunScript::Parse("+12 quit", script, error));
  EXPECT_EQ(script.commands.at(0).frame, 12);
}

TEST(RunScript, BadLinesNameTheLineAndWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"0 quit\n5 jump", "line 2: unknown command 'jump' (key, pad, touch, click, wait, play, shot, quit)"},
      {"quit", "line 1: expected 'FRAME COMMAND ...', got 'quit'"},
      {"soon quit", "line 1: FRAME must be a whole number from 0 to 100000000 or +N, got 'soon'"},
      {"-3 quit", "line 1: FRAME must be a whole number from 0 to 100000000 or +N, got '-3'"},
      {"1.5 quit", "line 1: FRAME must be a whole number from 0 to 100000000 or +N, got '1.5'"},
      {"+x quit", "line 1: +N must be a whole number of frames from 0 up, got '+x'"},
      {"99999999999 quit", "line 1: FRAME must be a whole number from 0 to 100000000 or +N, got '99999999999'"},
      {"10 quit\n# gap\n4 quit", "line 3: frame 4 comes before frame 10 of line 1"},
      {"0 key Spcae tap", "line 1: key: unknown key 'Spcae'"},
      {"0 key Space press", "line 1: key: expected down, up or tap, got 'press'"},
      {"0 key Space", "line 1: key: expected 'key NAME down|up|tap'"},
      {"0 pad z tap", "line 1: pad: unknown controller button 'z'"},
      {"0 pad a b tap", "line 1: pad: expected 'pad BUTTON down|up|tap'"},
      {"0 pad a hold", "line 1: pad: expected down, up or tap, got 'hold'"},
      {"0 touch 1.5 0 tap", "line 1: touch: X and Y must be numbers from 0 to 1, got '1.5' '0'"},
      {"0 touch half 0 tap", "line 1: touch: X and Y must be numbers from 0 to 1, got 'half' '0'"},
      {"0 touch 0.5 0.5", "line 1: touch: expected 'touch X Y down|up|tap'"},
      {"0 click", "line 1: click: expected 'click NAME [N]'"},
      {"0 click OkButton -1", "line 1: click: N must be a whole number from 0, got '-1'"},
      {"0 click Ok Button 1", "line 1: click: expected 'click NAME [N]'"},
      {"0 wait MainMenu", "line 1: wait: expected 'wait scene NAME [SECONDS]'"},
      {"0 wait scene MainMenu 0", "line 1: wait: SECONDS must be a number above 0, got '0'"},
      {"0 wait scene MainMenu soon", "line 1: wait: SECONDS must be a number above 0, got 'soon'"},
      {"0 play", "line 1: play: expected a file"},
      {"0 shot picture.jpg", "line 1: shot: the file must end in .png, got 'picture.jpg'"},
      {"0 quit now", "line 1: quit: takes nothing after it"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    RunScript script;
    script.commands.push_back({});
    std::string error;
    EXPECT_FALSE(RunScript::Parse(text, script, error));
    // The whole text is compared, so any change of wording in the parser has to be made here as
    // well.
    EXPECT_EQ(error, message);
    EXPECT_EQ(script.commands.size(), 1u);  // left as it was
  }
}

TEST(RunScript, MissingFileIsAnError) {
  RunScript script;
  std::string error;
  EXPECT_FALSE(RunScript::LoadFile("/nonexistent/run.script", script, error));
  EXPECT_EQ(error, "/nonexistent/run.script: cannot read");
  // On Linux a folder can be opened like a file and fails only on reading, so checking the open
  // alone is not enough. The second message must replace the first in `error`, not follow it.
  EXPECT_FALSE(RunScript::LoadFile("/tmp", script, error));  // a folder is not a script
  EXPECT_EQ(error, "/tmp: cannot read");
}
