/*
 * Turns UTF-8 text with simple style tags into placed glyph rectangles, in two stages so that the
 * costly one runs seldom. Shape() decodes the text into characters and paragraphs, picks fonts,
 * resolves direction and shapes runs; Arrange() breaks the result into lines for a rectangle,
 * searches for a fitting size if asked, and places the glyphs. Update() repeats only the stage
 * whose inputs changed, and the preferred-size calls share its shaped text. Line breaking reads
 * what Shape() left behind, so shaping has to come first.
 */
#include "engine/ui/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {

// Decodes one character and moves `pos` past it; `pos` must be inside the text. The first byte
// tells how many follow, and each of those adds six bits: E2 82 AC starts with 0x02, becomes 0x82,
// then 0x20AC, and `pos` moves by 3. Malformed input gives U+FFFD and always moves on, so a loop
// over the text ends.
uint32_t NextCodepoint(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t b0 = byte(pos);
  int extra = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) {
    ++pos;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + static_cast<size_t>(extra) >= text.size()) {  // cut short
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const uint8_t b = byte(pos + static_cast<size_t>(i));
    if ((b & 0xC0) != 0x80) {
      // Skips just the first byte, so a good character right after a broken sequence is still
      // read.
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += static_cast<size_t>(extra) + 1;
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Refuses values written with more bytes than needed, surrogates and values above the Unicode
  // range. kMin is indexed by the number of following bytes: C0 80 decodes to 0, below 0x80, and
  // gives U+FFFD. Here the whole sequence has been consumed.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

namespace {

enum class TagKind : uint8_t { None, Size, Color, Bold };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  float size = 0;
  Color color;
  size_t length = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA"; without the last pair alpha stays 1. "#FF8000" gives 1, 128 /
// 255 and 0. `out` is written only on success.
bool ParseColor(std::string_view v, Color& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    const int hi = HexDigit(v[1 + i * 2]), lo = HexDigit(v[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool ParseSize(std::string_view v, float& out) {
  // Six digits at most keep the sum far from overflowing an int. Signs and fractions are refused,
  // so "12.5" leaves its tag as plain text.
  if (v.empty() || v.size() > 6) return false;
  int n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n <= 0) return false;
  out = static_cast<float>(n);
  return true;
}

// A tag starting at text[pos] == '<'; kind None when it is not one of ours.
Tag ParseTag(std::string_view text, size_t pos) {
  Tag tag;
  // Our longest tag is "<color=#RRGGBBAA>": looking further would only cost time on long texts.
  constexpr size_t kLongestTag = 24;
  const size_t end = text.substr(pos, kLongestTag).find('>');
  if (end == std::string_view::npos) return tag;
  // `end` counts from the '<', so for "<b>" it is 2, the body is "b" and the length 3. Names must
  // match exactly: capitals or spaces make it ordinary text.
  std::string_view body = text.substr(pos + 1, end - 1);
  const size_t length = end + 1;
  if (!body.empty() && body[0] == '/') {
    body.remove_prefix(1);
    if (body == "size") tag.kind = TagKind::Size;
    else if (body == "color") tag.kind = TagKind::Color;
    else if (body == "b") tag.kind = TagKind::Bold;
    tag.closing = true;
  } else if (body == "b") {
    tag.kind = TagKind::Bold;
  } else if (body.substr(0, 5) == "size=") {
    if (ParseSize(body.substr(5), tag.size)) tag.kind = TagKind::Size;
  } else if (body.substr(0, 6) == "color=") {
    if (ParseColor(body.substr(6), tag.color)) tag.kind = TagKind::Color;
  }
  if (tag.kind != TagKind::None) tag.length = length;
  return tag;
}

// Applies to each kind of tag by itself, and is the size of the style stacks, so Apply() must
// refuse an opening tag at this depth.
constexpr int kMaxNesting = 16;

// Pairs the tags of a text in one pass: every '<' that starts one of our tags gets an entry, in
// text order; an opening tag and the next closing tag of its kind at the same nesting are partners.
// Unpaired tags keep -1 and are drawn as written.
void PairTags(std::string_view text, std::vector<int>& partner, std::vector<int> (&open)[3]) {
  partner.clear();
  for (auto& stack : open) stack.clear();
  // ForEachCharacter() counts tags with the same ParseTag() test, so its running number finds the
  // right entry here; a change to one scan must be made in the other.
  for (size_t p = text.find('<'); p != std::string_view::npos; p = text.find('<', p + 1)) {
    const Tag t = ParseTag(text, p);
    if (t.kind == TagKind::None) continue;
    const int index = static_cast<int>(partner.size());
    partner.push_back(-1);
    // Each kind has its own stack (None is 0, hence the - 1), so kinds may overlap:
    // "<b>a<size=20>b</b>c</size>" gives the partners 2, 3, 0, 1. In "<b><b>x</b>" the inner tag
    // is paired and the outer one keeps -1.
    std::vector<int>& stack = open[static_cast<int>(t.kind) - 1];
    if (!t.closing) {
      stack.push_back(index);
    } else if (!stack.empty()) {
      partner[static_cast<size_t>(stack.back())] = index;
      partner[static_cast<size_t>(index)] = stack.back();
      stack.pop_back();
    }
  }
}

struct StyleState {
  float sizes[kMaxNesting];
  Color colors[kMaxNesting];
  int sizeDepth = 0, colorDepth = 0, boldDepth = 0;
  // Has no starting value: ForEachCharacter() sets it before the first character is read.
  float baseSize;
  Color baseColor;
  float size() const { return sizeDepth ? sizes[sizeDepth - 1] : baseSize; }
  Color color() const { return colorDepth ? colors[colorDepth - 1] : baseColor; }
  bool bold() const { return boldDepth > 0; }

  // Applies tag number `index` when it is honoured; false means it is drawn as text. An opening
  // tag past the nesting limit is refused together with its partner.
  bool Apply(const Tag& t, int index, std::vector<int>& partner) {
    int& p = partner[static_cast<size_t>(index)];
    if (p < 0) return false;
    int& depth = t.kind == TagKind::Size ? sizeDepth : t.kind == TagKind::Color ? colorDepth : boldDepth;
    if (t.closing) {
      // A closing tag with a partner follows an opening one that was applied, so the depth is at
      // least 1 here.
      --depth;
      return true;
    }
    if (depth == kMaxNesting) {
      // The closing partner is cancelled first, because `p` is a reference and holds its index
      // until the next line. Left paired, that closing tag would later end a style that never
      // began.
      partner[static_cast<size_t>(p)] = -1;
      p = -1;
      return false;
    }
    if (t.kind == TagKind::Size) sizes[depth] = t.size;
    if (t.kind == TagKind::Color) colors[depth] = t.color;
    ++depth;
    return true;
  }
};

// Calls fn(codepoint, size, color, baseColor, bold) for every drawn character and fn('\n', ...) for
// breaks; baseColor is true outside every <color> tag.
template <class Fn>
void ForEachCharacter(std::string_view text, const TextStyle& style, std::vector<int>& partner,
                      std::vector<int> (&open)[3], Fn&& fn) {
  StyleState state;
  state.baseSize = style.fontSize;
  state.baseColor = style.color;
  if (style.richText) PairTags(text, partner, open);
  int tagIndex = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (style.richText && text[pos] == '<') {
      const Tag tag = ParseTag(text, pos);
      // The number goes up for refused tags too, keeping it in step with PairTags(). A refused tag
      // falls through, and its '<' is drawn like any other character.
      if (tag.kind != TagKind::None && state.Apply(tag, tagIndex++, partner)) {
        pos += tag.length;
        continue;
      }
    }
    uint32_t cp = NextCodepoint(text, pos);
    if (cp == '\t') cp = ' ';
    if (cp < 0x20 && cp != '\n') continue;  // '\r' of Windows line ends and other controls: nothing
    fn(cp, state.size(), state.color(), state.colorDepth == 0, state.bold());
  }
}

}  // namespace

namespace {

// The no-break space U+00A0 is left out, so a line does not break after it and it is not trimmed
// at a line's end.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == 0x3000 || cp == 0x200B; }

// Ideographs, kana, Hangul and their punctuation: a line may break between any two of them.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
         (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Closing punctuation, small kana and the prolonged sound mark never start a line.
bool NoBreakBefore(uint32_t cp) {
  static constexpr char32_t kClosing[] = U"、。，．・：；？！ー々ゝゞヽヾ」』）〕］｝〉》】〙〗ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.!?:;)]}%";
  for (char32_t c : kClosing)
    if (c != 0 && c == cp) return true;
  return false;
}

// Opening brackets never end a line.
bool NoBreakAfter(uint32_t cp) {
  static constexpr char32_t kOpening[] = U"「『（〔［｛〈《【〘〖([{";
  for (char32_t c : kOpening)
    if (c != 0 && c == cp) return true;
  return false;
}

// Characters that draw nothing and belong to no script (bidi marks, joiners, variation
// selectors): they never count as missing from a font.
bool IsDefaultIgnorable(uint32_t cp) {
  return cp == 0x00AD || cp == 0x034F || cp == 0x061C || cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0000 && cp <= 0xE0FFF);
}

// Right-to-left letters and the explicit direction controls: without any, a paragraph is all
// left to right and the bidi algorithm is skipped.
bool NeedsBidi(uint32_t cp) {
  return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
         (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF) || cp == 0x200F ||
         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

bool IsNeutralScript(uint32_t script) {
  return script == kScriptCommon || script == kScriptInherited || script == kScriptUnknown;
}

// A character no font has is logged once per character for the life of the program.
void LogMissing(uint32_t cp) {
  static std::unordered_set<uint32_t> logged;
  if (logged.insert(cp).second) Log::Warning("Text: no font has the character U+{:04X}; it is drawn as U+FFFD", cp);
}

// Font size and richText are left out because ShapeIfChanged() compares them, and colour because
// Update() can change it in place.
bool SameLayoutSettings(const TextStyle& a, const TextStyle& b) {
  return a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit &&
         a.minSize == b.minSize && a.maxSize == b.maxSize;
}

float SafeLineSpacing(float spacing) { return std::isfinite(spacing) ? spacing : 1.0f; }

}  // namespace

// ---- shaping --------------------------------------------------------------------------------

bool TextLayout::ShapeIfChanged(std::string_view text, const TextStyle& style, FontChain& fonts) {
  // Colour is not compared, as it does not affect shaping. The text comes last, so the cheap tests
  // can settle the matter before a long string is read.
  if (_shaped && &fonts == _fonts && style.fontSize == _shapedSize && style.richText == _shapedRich &&
      _shapedLanguage == Font::LanguageGeneration() && text == std::string_view(_text))
    return false;
  Shape(text, style, fonts);
  return true;
}

void TextLayout::Shape(std::string_view text, const TextStyle& style, FontChain& fonts) {
  _text.assign(text.data(), text.size());
  _fonts = &fonts;
  _shapedSize = style.fontSize;
  _shapedRich = style.richText;
  _shapedLanguage = Font::LanguageGeneration();
  _shaped = true;
  // Line breaks and glyphs refer to the characters about to be replaced, so the old arrangement
  // cannot be used again. PreferredWidth() and PreferredHeight() may reshape as well, and this
  // flag is how the next Update() learns of it.
  _arrangedValid = false;
  ++_shapeCount;
  _chars.clear();
  _codepoints.clear();
  _shapedGlyphs.clear();
  _runs.clear();
  _paragraphs.clear();
  _metricsFont = fonts.primary();

  Paragraph paragraph;
  ForEachCharacter(text, style, _tagPartner, _openTags,
                   [&](uint32_t cp, float size, Color color, bool baseColor, bool bold) {
                     if (cp == '\n') {
                       // The break itself is not stored as a character: "ab\n" gives the
                       // paragraphs [0, 2) and [2, 2), so a final break adds an empty line and an
                       // empty text still has one paragraph.
                       paragraph.end = static_cast<int>(_chars.size());
                       _paragraphs.push_back(paragraph);
                       paragraph.start = paragraph.end;
                       return;
                     }
                     Char c;
                     c.codepoint = cp;
                     c.size = size;
                     c.color = color;
                     c.baseColor = baseColor;
                     c.bold = bold;
                     _chars.push_back(c);
                     _codepoints.push_back(cp);
                   });
  paragraph.end = static_cast<int>(_chars.size());
  _paragraphs.push_back(paragraph);
  // The paragraphs stay, but ShapeParagraph() needs at least one font to point at.
  if (fonts.count() == 0) return;
  for (Paragraph& p : _paragraphs) ShapeParagraph(p, fonts);
}

void TextLayout::ShapeParagraph(Paragraph& p, FontChain& fonts) {
  p.runStart = p.runEnd = static_cast<int>(_runs.size());
  const int n = p.end - p.start;
  if (n == 0) return;
  Char* chars = _chars.data() + p.start;
  uint32_t* cps = _codepoints.data() + p.start;

  // Fonts: punctuation, digits, spaces and marks stay with the font before them when it has them.
  bool bidi = false;
  int previousFont = -1;
  for (int i = 0; i < n; ++i) {
    Char& c = chars[i];
    const uint32_t script = ScriptOf(c.codepoint);
    c.script = script;
    bidi = bidi || NeedsBidi(c.codepoint);
    int font = -1;
    if (IsDefaultIgnorable(c.codepoint)) {
      // Keeps a joiner in the middle of a word from switching fonts and so splitting the run; at
      // the start of a paragraph it takes the first font.
      font = previousFont >= 0 ? previousFont : 0;
    } else {
      font = fonts.Select(c.codepoint, script, IsNeutralScript(script) ? previousFont : -1);
      if (font < 0) {
        LogMissing(c.codepoint);
        uint32_t replacement = c.codepoint;
        font = fonts.ReplacementFont(replacement);
        // Both copies must change together: the shaper and the bidi calls read _codepoints, while
        // line breaking reads _chars.
        c.codepoint = cps[i] = replacement;
      }
    }
    c.font = static_cast<int8_t>(font);
    previousFont = font;
  }
  // Neutral characters take the script of the text around them (the one before, else after).
  uint32_t current = 0;
  // In "(abc, 12" the comma, space and digits take the script of "abc" here, and the opening
  // bracket gets it in the backward pass below. With no letters at all, the characters stay
  // neutral and are shaped with script 0.
  for (int i = 0; i < n; ++i) {
    if (!IsNeutralScript(chars[i].script)) current = chars[i].script;
    else if (current != 0) chars[i].script = current;
  }
  current = 0;
  for (int i = n - 1; i >= 0; --i) {
    if (!IsNeutralScript(chars[i].script)) current = chars[i].script;
    else if (current != 0 && IsNeutralScript(chars[i].script)) chars[i].script = current;
  }

  // Directions.
  if (bidi) {
    _bidiTypes.resize(static_cast<size_t>(n));
    _bracketTypes.resize(static_cast<size_t>(n));
    _levels.resize(static_cast<size_t>(n));
    fribidi_get_bidi_types(cps, n, _bidiTypes.data());
    fribidi_get_bracket_types(cps, n, _bidiTypes.data(), _bracketTypes.data());
    // A neutral base lets the first strong letter decide the paragraph's direction. If FriBidi
    // fails, level 0 makes everything left to right.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(_bidiTypes.data(), _bracketTypes.data(), n, &base, _levels.data()) == 0)
      std::fill(_levels.begin(), _levels.end(), 0);
    for (int i = 0; i < n; ++i) chars[i].level = _levels[static_cast<size_t>(i)];
  } else {
    for (int i = 0; i < n; ++i) chars[i].level = 0;
  }

  // Runs of one font, script, direction, size and weight, each shaped on its own with the whole
  // paragraph as context.
  for (int i = 0; i < n;) {
    const Char& first = chars[i];
    int j = i + 1;
    // Colour is deliberately not compared: a colour change inside a word must not break its
    // ligatures or kerning. A glyph takes the colour of its cluster's character when it is placed.
    while (j < n && chars[j].font == first.font && chars[j].script == first.script &&
           chars[j].level == first.level && chars[j].size == first.size && chars[j].bold == first.bold)
      ++j;
    Run run;
    run.start = p.start + i;
    run.end = p.start + j;
    run.level = first.level;
    run.font = first.font;
    run.size = first.size;
    run.bold = first.bold;
    run.glyphStart = static_cast<int>(_shapedGlyphs.size());
    const uint32_t script = IsNeutralScript(first.script) ? 0 : first.script;
    // An odd level means right to left. `i` and `j` mark the run within the paragraph, and the new
    // glyphs are appended, which is why glyphStart and glyphEnd are read on either side of this
    // call.
    fonts.font(first.font)->Shape(cps, n, i, j, (first.level & 1) != 0, script, first.bold, _shapedGlyphs);
    run.glyphEnd = static_cast<int>(_shapedGlyphs.size());
    _runs.push_back(run);
    i = j;
  }
  p.runEnd = static_cast<int>(_runs.size());

  // Advances per character: a cluster's glyphs count for its first character; a line may only
  // start at a cluster's first character.
  for (int i = 0; i < n; ++i) {
    chars[i].advance = 0;
    chars[i].clusterStart = false;
  }
  for (int r = p.runStart; r < p.runEnd; ++r) {
    const Run& run = _runs[static_cast<size_t>(r)];
    for (int g = run.glyphStart; g < run.glyphEnd; ++g) {
      ShapedGlyph& sg = _shapedGlyphs[static_cast<size_t>(g)];
      // Turns a cluster counted from the paragraph's start into an index into _chars, kept inside
      // its run. With the paragraph at 10 and the run from 12 to 15, cluster 3 is clamped to 2..4
      // and becomes 13.
      sg.cluster = std::clamp(sg.cluster, run.start - p.start, run.end - p.start - 1) + p.start;  // absolute
      Char& c = _chars[static_cast<size_t>(sg.cluster)];
      // Glyph advances are per unit of font size, and best fit is left out here. Arrange() can
      // therefore try many sizes by scaling, without shaping again.
      c.advance += sg.advance * run.size;
      c.clusterStart = true;
    }
    // Lets a line begin at a run even if none of its glyphs names the first character.
    _chars[static_cast<size_t>(run.start)].clusterStart = true;
  }
}

// ---- lines ----------------------------------------------------------------------------------

void TextLayout::FinishLine(Line& line, float scale) {
  while (line.end > line.start && IsSpace(_chars[static_cast<size_t>(line.end - 1)].codepoint)) --line.end;
  // Measured after the trailing spaces are cut, so they do not push centred or right-aligned text
  // to the left.
  line.width = 0;
  line.ascent = line.descent = line.height = 0;
  float largest = 0;
  for (int i = line.start; i < line.end; ++i) {
    const Char& c = _chars[static_cast<size_t>(i)];
    line.width += c.advance * scale;
    largest = std::max(largest, c.size);
  }
  // A line of spaces only, or an empty one, takes the height of the size its paragraph starts at.
  if (largest == 0) {
    const Paragraph& p = _paragraphs[static_cast<size_t>(line.paragraph)];
    largest = line.start < p.end ? _chars[static_cast<size_t>(line.start)].size : _shapedSize;
  }
  if (_metricsFont == nullptr) return;
  const LineMetrics m = _metricsFont->Metrics(largest * scale);
  line.ascent = m.ascent;
  line.descent = m.descent;
  line.height = m.lineHeight;
}

// Fills each line as far as it goes, then breaks at the last allowed place. Without `wrap` the
// inner loop does not run and each paragraph becomes one line. The result is false when some word
// had to be cut, which best fit takes as not fitting.
bool TextLayout::BreakLines(float scale, float maxWidth, bool wrap, std::vector<Line>& out) {
  out.clear();
  bool wordsWhole = true;
  // A little slack, so a text measured at exactly the width of its box stays on one line.
  const float limit = maxWidth + 1e-3f;
  for (int pi = 0; pi < static_cast<int>(_paragraphs.size()); ++pi) {
    const Paragraph& p = _paragraphs[static_cast<size_t>(pi)];
    Line line;
    line.paragraph = pi;
    line.start = p.start;
    float width = 0, widthAtBreak = 0;
    int lastBreak = -1;
    for (int i = p.start; i < p.end && wrap; ++i) {
      const Char& c = _chars[static_cast<size_t>(i)];
      if (!c.clusterStart) continue;
      const float advance = c.advance * scale;
      if (i > line.start) {
        const uint32_t prev = _chars[static_cast<size_t>(i - 1)].codepoint;
        const bool breakable = !IsSpace(c.codepoint) &&
                               (IsSpace(prev) || ((IsCjk(c.codepoint) || IsCjk(prev)) && !NoBreakBefore(c.codepoint) &&
                                                  !NoBreakAfter(prev)));
        if (breakable) {
          lastBreak = i;
          widthAtBreak = width;
        }
        // Spaces may run past the limit, as FinishLine() trims them. This is reached only after
        // the line's first character, so each line holds at least one and the loop moves on even
        // at width 0.
        if (!IsSpace(c.codepoint) && width + advance > limit) {
          int at = i;
          float rest = 0;
          if (lastBreak > line.start) {
            at = lastBreak;
            // The characters since the break are already measured and move to the new line. For
            // "aaa bbb" at 10 per character and a limit of 50, the second 'b' overflows: the break
            // is at 4 with width 40, so the new line starts with 50 - 40 = 10.
            rest = width - widthAtBreak;
          } else {
            // No break was found on this line, so the word is cut just before the character that
            // does not fit.
            wordsWhole = false;
          }
          line.end = at;
          FinishLine(line, scale);
          out.push_back(line);
          line = Line{};
          line.paragraph = pi;
          line.start = at;
          width = rest;
          lastBreak = -1;
        }
      }
      width += advance;
    }
    line.end = p.end;
    FinishLine(line, scale);
    out.push_back(line);
  }
  return wordsWhole;
}

// ---- arranging ------------------------------------------------------------------------------

void TextLayout::Arrange(const TextStyle& style, const Rect& rect, float pixelsPerUnit) {
  ++_arrangeCount;
  _arranged = style;
  _rect = rect;
  _pixelsPerUnit = pixelsPerUnit;
  _arrangedValid = true;
  _glyphs.clear();
  _blockHeight = 0;
  const bool wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float spacing = SafeLineSpacing(style.lineSpacing);
  // The spacing factor applies between lines, not below the last: three lines of 20 at spacing 1.5
  // take 30 + 30 + 20 = 80.
  const auto blockHeight = [&](const std::vector<Line>& lines, size_t count) {
    float h = 0;
    for (size_t i = 0; i < count; ++i) h += i + 1 < count ? lines[i].height * spacing : lines[i].height;
    return h;
  };

  // Best fit: the largest whole size that fits, found by halving the range.
  float scale = 1;
  _sizeUsed = style.fontSize;
  if (style.bestFit && style.fontSize > 0) {
    int lo = static_cast<int>(std::ceil(std::min(style.minSize, style.maxSize)));
    int hi = static_cast<int>(std::floor(std::max(style.minSize, style.maxSize)));
    lo = std::max(lo, 1);
    hi = std::max(hi, lo);
    // Stays in force if no size fits, so the text is then drawn at the smallest one. From 10 to 40
    // the first try is 25; if it fits the search goes on in 26 to 40, else in 10 to 24.
    int best = lo;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const float s = static_cast<float>(mid) / style.fontSize;
      const bool whole = BreakLines(s, rect.width, wrap, _trialLines);
      bool fits = whole && blockHeight(_trialLines, _trialLines.size()) <= rect.height + 1e-3f;
      for (const Line& l : _trialLines) fits = fits && (wrap || l.width <= rect.width + 1e-3f);
      if (fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    _sizeUsed = static_cast<float>(best);
    // One factor scales the whole text, sizes set by tags included: with font size 20 and 30
    // chosen, a run tagged 40 is drawn at 60.
    scale = _sizeUsed / style.fontSize;
  }
  // Broken again at the chosen size, because the last trial may have been one that did not fit.
  BreakLines(scale, rect.width, wrap, _lines);

  if (style.verticalOverflow == VerticalWrapMode::Truncate) {
    // The first line is kept even when it is taller than the rectangle.
    size_t keep = 1;
    while (keep < _lines.size() && blockHeight(_lines, keep + 1) <= rect.height + 1e-3f) ++keep;
    _lines.resize(std::min(keep, _lines.size()));
  }
  _blockHeight = blockHeight(_lines, _lines.size());

  // Alignment values run row by row, three to a row: 5 gives column 2 and row 1, which is middle
  // right.
  const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const float top = rect.y + rect.height;
  float lineTop = top;
  if (row == 1) lineTop = top - (rect.height - _blockHeight) * 0.5f;
  if (row == 2) lineTop = rect.y + _blockHeight;

  LayoutGlyph lg;
  int fontsUsed = 0;  // bit per chain index
  for (int li = 0; li < static_cast<int>(_lines.size()); ++li) {
    const Line& line = _lines[static_cast<size_t>(li)];
    float penX = rect.x;
    if (column == 1) penX += (rect.width - line.width) * 0.5f;
    if (column == 2) penX += rect.width - line.width;
    // Space beyond ascent and descent is split evenly above and below. A height of 24 with ascent
    // 16 and descent 4 leaves 4, so the baseline is 16 + 2 = 18 under the line's top.
    const float baseline = lineTop - line.ascent - (line.height - line.ascent - line.descent) * 0.5f;
    lineTop -= line.height * spacing;

    // The runs on this line in display order: reverse every stretch at level k or deeper, from
    // the deepest level down to the lowest odd one.
    _pieces.clear();
    const Paragraph& p = _paragraphs[static_cast<size_t>(line.paragraph)];
    int8_t highest = 0, lowestOdd = 127;
    for (int r = p.runStart; r < p.runEnd; ++r) {
      const Run& run = _runs[static_cast<size_t>(r)];
      const int s = std::max(run.start, line.start), e = std::min(run.end, line.end);
      if (s >= e) continue;
      _pieces.push_back(Piece{r, s, e, run.level});
      highest = std::max(highest, run.level);
      if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
    }
    // Pieces A B C D at levels 1 2 2 1 become A C B D at level 2 and D B C A at level 1: the outer
    // text is reversed and the inner part reads forward again. With all levels 0, lowestOdd stays
    // 127 and nothing moves.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
      for (size_t i = 0; i < _pieces.size();) {
        if (_pieces[i].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < _pieces.size() && _pieces[j].level >= level) ++j;
        std::reverse(_pieces.begin() + static_cast<std::ptrdiff_t>(i), _pieces.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    }

    for (const Piece& piece : _pieces) {
      const Run& run = _runs[static_cast<size_t>(piece.run)];
      GlyphSource* font = _fonts->font(run.font);
      const float size = run.size * scale;
      for (int g = run.glyphStart; g < run.glyphEnd; ++g) {
        const ShapedGlyph& sg = _shapedGlyphs[static_cast<size_t>(g)];
        // A run can continue on the next line, so glyphs belonging to other lines are passed over
        // without moving the pen.
        if (sg.cluster < piece.start || sg.cluster >= piece.end) continue;
        const Char& c = _chars[static_cast<size_t>(sg.cluster)];
        if (font->GetGlyph(sg.glyph, size, pixelsPerUnit, run.bold, lg) && lg.visible) {
          LaidOutGlyph out;
          out.codepoint = c.codepoint;
          out.glyph = sg.glyph;
          out.font = font;
          out.fontIndex = run.font;
          const float x = penX + sg.offsetX * size, y = baseline + sg.offsetY * size;
          out.x0 = x + lg.x0;
          out.x1 = x + lg.x1;
          out.y0 = y + lg.y0;
          out.y1 = y + lg.y1;
          out.u0 = lg.u0;
          out.u1 = lg.u1;
          out.v0 = lg.v0;
          out.v1 = lg.v1;
          out.baseColor = c.baseColor;
          // The colour stored while shaping may be out of date for untagged text, since a new
          // style colour does not reshape; it is read from the style here.
          out.color = c.baseColor ? style.color : c.color;
          out.size = size;
          out.line = li;
          _glyphs.push_back(out);
          fontsUsed |= 1 << run.font;
        }
        // Moves for invisible glyphs too, or spaces would take no room. The pen goes right in
        // every run, so right-to-left glyphs have to be stored in display order.
        penX += sg.advance * size;
      }
    }
  }

  // Glyphs of one font together (each font has its own atlas: one batch per font), keeping the
  // order inside each font.
  if ((fontsUsed & (fontsUsed - 1)) != 0) {
    _sorted.clear();
    for (int f = 0; f < FontChain::kMaxFonts; ++f) {
      if ((fontsUsed & (1 << f)) == 0) continue;
      for (const LaidOutGlyph& g : _glyphs)
        if (g.fontIndex == f) _sorted.push_back(g);
    }
    _glyphs.swap(_sorted);
  }
}

void TextLayout::Update(std::string_view text, const TextStyle& style, const Rect& rect, float pixelsPerUnit,
                        FontChain& fonts) {
  const bool reshaped = ShapeIfChanged(text, style, fonts);
  // All of these must hold to keep the lines. The x and y of the rectangle are absent because a
  // move alone shifts the finished glyphs.
  if (!reshaped && _arrangedValid && SameLayoutSettings(style, _arranged) && rect.width == _rect.width &&
      rect.height == _rect.height && pixelsPerUnit == _pixelsPerUnit) {
    // Same lines: follow a moved rectangle and a changed colour without laying out again.
    const float dx = rect.x - _rect.x, dy = rect.y - _rect.y;
    const bool recolour = style.color.r != _arranged.color.r || style.color.g != _arranged.color.g ||
                          style.color.b != _arranged.color.b || style.color.a != _arranged.color.a;
    if (dx != 0 || dy != 0 || recolour) {
      for (LaidOutGlyph& g : _glyphs) {
        g.x0 += dx;
        g.x1 += dx;
        g.y0 += dy;
        g.y1 += dy;
        // Characters inside a colour tag keep their own colour.
        if (g.baseColor) g.color = style.color;
      }
      _rect = rect;
      _arranged.color = style.color;
    }
    return;
  }
  Arrange(style, rect, pixelsPerUnit);
}

void TextLayout::Build(std::string_view text, const TextStyle& style, const Rect& rect, float pixelsPerUnit,
                       FontChain& fonts) {
  Shape(text, style, fonts);
  Arrange(style, rect, pixelsPerUnit);
}

// The width of the widest paragraph on one line, at the style's own size without best fit. It
// works in _trialLines, so the arranged lines are not overwritten.
float TextLayout::PreferredWidth(std::string_view text, const TextStyle& style, FontChain& fonts) {
  ShapeIfChanged(text, style, fonts);
  BreakLines(1, 0, false, _trialLines);
  float width = 0;
  for (const Line& l : _trialLines) width = std::max(width, l.width);
  return width;
}

// Counts line spacing as Arrange() does, so the two agree on the same lines. Best fit and
// truncation are not taken into account.
float TextLayout::PreferredHeight(std::string_view text, const TextStyle& style, float width, FontChain& fonts) {
  ShapeIfChanged(text, style, fonts);
  BreakLines(1, width, style.horizontalOverflow == HorizontalWrapMode::Wrap, _trialLines);
  const float spacing = SafeLineSpacing(style.lineSpacing);
  float h = 0;
  for (size_t i = 0; i < _trialLines.size(); ++i)
    h += i + 1 < _trialLines.size() ? _trialLines[i].height * spacing : _trialLines[i].height;
  return h;
}

}  // namespace engine
