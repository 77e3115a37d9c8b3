/*
 * Parses a text of timed input commands into a list of RunScriptCommand, stopping at the first bad
 * line with a message. LoadFile reads a file and passes its text to Parse, which cuts it into
 * lines, drops what follows '#', works out the frame and lets ParseCommand fill in the rest. Words
 * are views into the caller's text; what a command keeps is copied into its own strings. Commands
 * gather in a local script that is moved out only on success, so a failed parse leaves the
 * caller's script as it was.
 */
#include "engine/platform/RunScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// SDL's key names (SDL_GetKeyName) of the keys the engine knows.
struct KeyName {
  const char* name;
  KeyCode key;
};
// KeyFromName tries these before the engine's own key names, so an entry here wins when both lists
// know a name.
constexpr KeyName kSdlKeyNames[] = {
    {"Space", KeyCode::Space}, {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape},
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"Delete", KeyCode::Delete},
    {"Insert", KeyCode::Insert}, {"Home", KeyCode::Home}, {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp}, {"PageDown", KeyCode::PageDown}, {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
    {"Left Ctrl", KeyCode::LeftControl}, {"Right Ctrl", KeyCode::RightControl},
    {"Left Shift", KeyCode::LeftShift}, {"Right Shift", KeyCode::RightShift},
    {"Left Alt", KeyCode::LeftAlt}, {"Right Alt", KeyCode::RightAlt}, {"-", KeyCode::Minus},
    {"=", KeyCode::Equals}, {",", KeyCode::Comma}, {".", KeyCode::Period}, {"/", KeyCode::Slash},
    {"\\", KeyCode::Backslash}, {";", KeyCode::Semicolon}, {"'", KeyCode::Quote},
    {"[", KeyCode::LeftBracket}, {"]", KeyCode::RightBracket}, {"`", KeyCode::BackQuote},
};

// SDL's game controller button names (SDL_GameControllerGetStringForButton), by the engine's
// button numbers (InputState.h).
struct PadName {
  const char* name;
  int button;
};
constexpr PadName kPadNames[] = {
    {"a", 0},          {"b", 1},          {"x", 2},        {"y", 3},          {"leftshoulder", 4},
    {"rightshoulder", 5}, {"back", 6},    {"start", 7},    {"leftstick", 8},  {"rightstick", 9},
    {"guide", 10},     {"dpup", 11},      {"dpdown", 12},  {"dpleft", 13},    {"dpright", 14},
    {"misc1", 15},     {"paddle1", 16},   {"paddle2", 17}, {"paddle3", 18},   {"paddle4", 19},
};

// Compares byte by byte; the casts matter because tolower is undefined for negative char values.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// '\n' is absent because Parse has already split on it; '\r' is here so that files with CRLF line
// ends parse the same.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The views point into text itself. Parse relies on that when it subtracts pointers to find where
// the command word ends.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    // Trailing blanks leave i equal to start, so no empty word is added.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Takes digits only, so a sign or a decimal point is refused, and out is written only on success.
// At most ten digits are allowed, which always fit a long long, so the conversion cannot overflow
// before the comparison with max.
bool WholeNumber(std::string_view word, int max, int& out) {
  if (word.empty() || word.size() > 10) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  long long value = 0;
  std::from_chars(word.data(), word.data() + word.size(), value);
  if (value > max) return false;
  out = static_cast<int>(value);
  return true;
}

bool Number(std::string_view word, float& out) {
  if (word.empty()) return false;
  // std::from_chars for floats is not in every standard library this builds with.
  std::string text(word);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The whole word must be consumed, so "0.5x" fails, and so do "inf", "nan" and values too large
  // for a float.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool PressFromWord(std::string_view word, RunScriptCommand::Press& press) {
  if (word == "down") press = RunScriptCommand::Press::Down;
  else if (word == "up") press = RunScriptCommand::Press::Up;
  else if (word == "tap") press = RunScriptCommand::Press::Tap;
  else return false;
  return true;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Joins words back with single spaces (key names of several words).
std::string Joined(const std::vector<std::string_view>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

// Parses the command words (after the frame) into c; returns an empty string or what is wrong.
std::string ParseCommand(const std::vector<std::string_view>& words, std::string_view rest, RunScriptCommand& c) {
  using Kind = RunScriptCommand::Kind;
  // Parse has already refused lines with fewer than two words, so words[1] exists.
  const std::string_view command = words[1];
  const size_t n = words.size();
  if (command == "key") {
    c.kind = Kind::Key;
    if (n < 4) return "key: expected 'key NAME down|up|tap'";
    if (!PressFromWord(words[n - 1], c.press)) return "key: expected down, up or tap, got " + Quoted(words[n - 1]);
    // The name is everything between the command and the last word: in "10 key Left Ctrl down" n
    // is 5, and words 2 and 3 give "Left Ctrl".
    const std::string name = Joined(words, 2, n - 1);
    c.key = RunScript::KeyFromName(name);
    if (c.key == KeyCode::None) return "key: unknown key " + Quoted(name);
    return {};
  }
  if (command == "pad") {
    c.kind = Kind::Pad;
    if (n != 4) return "pad: expected 'pad BUTTON down|up|tap'";
    c.button = RunScript::PadButtonFromName(words[2]);
    if (c.button < 0) return "pad: unknown controller button " + Quoted(words[2]);
    if (!PressFromWord(words[3], c.press)) return "pad: expected down, up or tap, got " + Quoted(words[3]);
    return {};
  }
  if (command == "touch") {
    c.kind = Kind::Touch;
    if (n != 5) return "touch: expected 'touch X Y down|up|tap'";
    // Both ends of the range are accepted, and NaN cannot reach the comparisons because Number
    // refuses it.
    if (!Number(words[2], c.x) || !Number(words[3], c.y) || c.x < 0 || c.x > 1 || c.y < 0 || c.y > 1)
      return "touch: X and Y must be numbers from 0 to 1, got " + Quoted(words[2]) + " " + Quoted(words[3]);
    if (!PressFromWord(words[4], c.press)) return "touch: expected down, up or tap, got " + Quoted(words[4]);
    return {};
  }
  if (command == "click") {
    c.kind = Kind::Click;
    if (n != 3 && n != 4) return "click: expected 'click NAME [N]'";
    c.name = std::string(words[2]);
    // Without N, index keeps the value RunScriptCommand starts with.
    if (n == 4 && !WholeNumber(words[3], 1'000'000, c.index))
      return "click: N must be a whole number from 0, got " + Quoted(words[3]);
    return {};
  }
  if (command == "wait") {
    c.kind = Kind::WaitScene;
    if (n < 4 || n > 5 || words[2] != "scene") return "wait: expected 'wait scene NAME [SECONDS]'";
    c.name = std::string(words[3]);
    // Set first, so it stands when the line gives no SECONDS.
    c.seconds = RunScript::kDefaultWaitSeconds;
    if (n == 5 && (!Number(words[4], c.seconds) || c.seconds <= 0 || c.seconds > 1.0e6f))
      return "wait: SECONDS must be a number above 0, got " + Quoted(words[4]);
    return {};
  }
  if (command == "play" || command == "shot") {
    c.kind = command == "play" ? Kind::Play : Kind::Shot;
    // Uses the rest of the line, not a word, so a path may contain spaces. It cannot contain '#',
    // since Parse cuts the line there.
    c.path = std::string(rest);
    if (c.path.empty()) return std::string(command) + ": expected a file";
    if (c.kind == Kind::Shot) {
      // The size test comes first so that the subtraction cannot wrap around; it also refuses a
      // bare ".png" with no name before it.
      const bool png = c.path.size() > 4 && EqualIgnoringCase(std::string_view(c.path).substr(c.path.size() - 4), ".png");
      if (!png) return "shot: the file must end in .png, got " + Quoted(c.path);
    }
    return {};
  }
  if (command == "quit") {
    c.kind = Kind::Quit;
    if (n != 2) return "quit: takes nothing after it";
    return {};
  }
  return "unknown command " + Quoted(command) + " (key, pad, touch, click, wait, play, shot, quit)";
}

}  // namespace

// Looks in the SDL names, then at single letters and digits, then in the engine's names. Case is
// ignored throughout, and None means that nothing matched.
KeyCode RunScript::KeyFromName(std::string_view name) {
  for (const KeyName& k : kSdlKeyNames)
    if (EqualIgnoringCase(name, k.name)) return k.key;
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Relies on the letters being consecutive in KeyCode: "c" becomes 'C', which is A + 2. The
    // digits need the same from Alpha0.
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (EqualIgnoringCase(name, KeyCodeName(static_cast<KeyCode>(i)))) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

// Returns -1 for an unknown name, which ParseCommand tests for; 0 is a real button.
int RunScript::PadButtonFromName(std::string_view name) {
  for (const PadName& p : kPadNames)
    if (EqualIgnoringCase(name, p.name)) return p.button;
  return -1;
}

bool RunScript::Parse(std::string_view text, RunScript& script, std::string& error) {
  RunScript parsed;
  // Editors that mark UTF-8 files with a byte order mark: it is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int lineNumber = 0;
  // Starting from frame 0 makes a "+N" on the first command count from the start of the run.
  int previousFrame = 0, previousLine = 0;
  size_t position = 0;
  // The <= lets empty text, or the empty piece after a final newline, through once; position then
  // becomes size + 1 and the loop ends.
  while (position <= text.size()) {
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = Words(line);
    // Blank and comment-only lines are skipped after counting, so line numbers in messages match
    // the file.
    if (words.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (words.size() < 2) {
      error = where + "expected 'FRAME COMMAND ...', got " + Quoted(Trimmed(line));
      return false;
    }
    RunScriptCommand c;
    c.line = lineNumber;
    const std::string_view frameWord = words[0];
    int frame = 0;
    if (frameWord.front() == '+') {
      int offset = 0;
      // The sum is made in long long so that two large frame numbers cannot overflow int. After
      // frame 120, "+30" gives 150; a lone "+" leaves an empty word, which WholeNumber refuses.
      if (!WholeNumber(frameWord.substr(1), kMaxFrame, offset) || previousFrame + static_cast<long long>(offset) > kMaxFrame) {
        error = where + "+N must be a whole number of frames from 0 up, got " + Quoted(frameWord);
        return false;
      }
      frame = previousFrame + offset;
    } else if (!WholeNumber(frameWord, kMaxFrame, frame)) {
      error = where + "FRAME must be a whole number from 0 to " + std::to_string(kMaxFrame) + " or +N, got " +
              Quoted(frameWord);
      return false;
    } else if (frame < previousFrame) {
      // Frames may repeat but not go back, so the command list stays in frame order.
      error = where + "frame " + std::to_string(frame) + " comes before frame " + std::to_string(previousFrame) +
              " of line " + std::to_string(previousLine);
      return false;
    }
    c.frame = frame;
    // The text after the command word, for commands whose argument is a path.
    const size_t restStart = static_cast<size_t>(words[1].data() + words[1].size() - line.data());
    // For "5 shot my file.png" the command word ends at offset 6, and trimming the rest leaves "my
    // file.png".
    const std::string problem = ParseCommand(words, Trimmed(line.substr(restStart)), c);
    if (!problem.empty()) {
      error = where + problem;
      return false;
    }
    // Later "+N" offsets count from the last accepted command: lines at 100, +20 and +0 land on
    // 100, 120 and 120.
    previousFrame = frame;
    previousLine = lineNumber;
    parsed.commands.push_back(std::move(c));
    if (end == text.size()) break;
  }
  script = std::move(parsed);
  return true;
}

bool RunScript::LoadFile(const std::string& path, RunScript& script, std::string& error) {
  std::error_code ec;
  std::ifstream file;
  // With ec the check does not throw. A missing file or a directory is never opened, so it ends in
  // the same "cannot read" message.
  if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    error = path + ": cannot read";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (!Parse(text.str(), script, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace engine
