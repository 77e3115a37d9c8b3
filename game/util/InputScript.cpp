/*
 * Reads and writes timed input actions as text. LoadFile hands a whole file to Parse, which cuts
 * it into lines, strips comments and checks each frame and action. One table serves both
 * directions, so the action names Text writes are those Parse looks up. The caller's script is
 * replaced only after every line has passed; on failure it keeps its old entries and error tells
 * what went wrong.
 */
#include "game/util/InputScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

struct NamedAction {
    const char* name;
    InputScript::ActionEnum action;
};
constexpr NamedAction kActions[] = {
    {"jump+", InputScript::ActionEnum::JumpPress}, {"jump-", InputScript::ActionEnum::JumpRelease},
    {"switch", InputScript::ActionEnum::Switch},   {"pause", InputScript::ActionEnum::Pause},
    {"resume", InputScript::ActionEnum::Resume},
};

// The carriage return counts as a blank because LoadFile opens files in binary mode, where CRLF
// line ends can reach the parser.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line (comment removed) into whitespace-separated words.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into the line and must not outlive its text.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Trailing blanks leave start at the line's end; the test keeps them from adding an empty
        // word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

const char* InputScript::ActionName(ActionEnum action) {
    for (const NamedAction& a : kActions)
        if (a.action == action) return a.name;
    return "?";
}

bool InputScript::Parse(std::string_view text, InputScript& script, std::string& error) {
    InputScript out;
    int lineNumber = 0;
    size_t pos = 0;
    // With <= a text ending in a newline gets one last empty line, which is skipped. Setting pos
    // to end + 1 then moves it past the size and ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (words.size() != 2) {
            error = where + "expected 'FRAME ACTION', got '" + std::string(line) + "'";
            return false;
        }
        int frame = 0;
        auto [next, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
        // The number must fill the whole word: for "12x" from_chars succeeds with 12 but stops at
        // the x. Overflow arrives through ec.
        if (ec != std::errc() || next != words[0].data() + words[0].size() || frame < 0 || frame > kMaxFrame) {
            error = where + "frame '" + std::string(words[0]) + "' is not a whole number from 0 to " +
                    std::to_string(kMaxFrame);
            return false;
        }
        const NamedAction* found = nullptr;
        for (const NamedAction& a : kActions)
            if (words[1] == a.name) found = &a;
        if (!found) {
            error = where + "unknown action '" + std::string(words[1]) +
                    "' (expected jump+, jump-, switch, pause or resume)";
            return false;
        }
        // Equal frames pass, and their actions keep the order of their lines.
        if (!out.entries.empty() && frame < out.entries.back().frame) {
            error = where + "frame " + std::to_string(frame) + " comes before frame " +
                    std::to_string(out.entries.back().frame) + " of line " + std::to_string(out.entries.back().line);
            return false;
        }
        out.entries.push_back({frame, found->action, lineNumber});
    }
    script = std::move(out);
    return true;
}

bool InputScript::LoadFile(const std::string& path, InputScript& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), script, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Comments and original line numbers are not written out.
std::string InputScript::Text() const {
    std::string text;
    for (const Entry& e : entries) {
        text += std::to_string(e.frame);
        text += ' ';
        text += ActionName(e.action);
        text += '\n';
    }
    return text;
}
