#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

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
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += static_cast<size_t>(extra) + 1;
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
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
  const size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return tag;
  std::string_view body = text.substr(pos + 1, end - pos - 1);
  const size_t length = end - pos + 1;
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

// Whether an opening tag of `kind` ending before `from` has its closing tag later on.
bool HasClose(std::string_view text, size_t from, TagKind kind) {
  int depth = 0;
  for (size_t p = text.find('<', from); p != std::string_view::npos; p = text.find('<', p + 1)) {
    const Tag t = ParseTag(text, p);
    if (t.kind != kind) continue;
    if (!t.closing) {
      ++depth;
    } else if (depth == 0) {
      return true;
    } else {
      --depth;
    }
  }
  return false;
}

constexpr int kMaxNesting = 16;

struct StyleState {
  float sizes[kMaxNesting];
  Color colors[kMaxNesting];
  int sizeDepth = 0, colorDepth = 0, boldDepth = 0;
  float baseSize;
  Color baseColor;
  float size() const { return sizeDepth ? sizes[sizeDepth - 1] : baseSize; }
  Color color() const { return colorDepth ? colors[colorDepth - 1] : baseColor; }
  bool bold() const { return boldDepth > 0; }

  // Applies the tag when it is honoured; false means it is drawn as text.
  bool Apply(const Tag& t, std::string_view text, size_t after) {
    int& depth = t.kind == TagKind::Size ? sizeDepth : t.kind == TagKind::Color ? colorDepth : boldDepth;
    if (t.closing) {
      if (depth == 0) return false;
      --depth;
      return true;
    }
    if (depth == kMaxNesting || !HasClose(text, after, t.kind)) return false;
    if (t.kind == TagKind::Size) sizes[depth] = t.size;
    if (t.kind == TagKind::Color) colors[depth] = t.color;
    ++depth;
    return true;
  }
};

// Calls fn(codepoint, size, color, bold) for every drawn character and fn('\n', ...) for breaks.
template <class Fn>
void ForEachCharacter(std::string_view text, const TextStyle& style, Fn&& fn) {
  StyleState state;
  state.baseSize = style.fontSize;
  state.baseColor = style.color;
  size_t pos = 0;
  while (pos < text.size()) {
    if (style.richText && text[pos] == '<') {
      const Tag tag = ParseTag(text, pos);
      if (tag.kind != TagKind::None && state.Apply(tag, text, pos + tag.length)) {
        pos += tag.length;
        continue;
      }
    }
    const uint32_t cp = NextCodepoint(text, pos);
    fn(cp, state.size(), state.color(), state.bold());
  }
}

}  // namespace

void TextLayout::Build(std::string_view text, const TextStyle& style, const Rect& rect, float pixelsPerUnit,
                       GlyphSource& font) {
  _glyphs.clear();
  _lines.clear();
  _blockHeight = 0;

  // Pass 1: line widths and heights.
  const LineMetrics base = font.Metrics(style.fontSize);
  Line line;
  bool lineHasText = false;
  uint32_t previous = 0;
  float previousSize = 0;
  bool previousBold = false;
  const auto closeLine = [&] {
    if (!lineHasText) {
      line.ascent = base.ascent;
      line.descent = base.descent;
      line.height = base.lineHeight;
    }
    _lines.push_back(line);
    line = Line{};
    lineHasText = false;
    previous = 0;
  };
  LayoutGlyph g;
  ForEachCharacter(text, style, [&](uint32_t cp, float size, Color, bool bold) {
    if (cp == '\n') {
      closeLine();
      return;
    }
    const LineMetrics m = font.Metrics(size);
    line.ascent = std::max(line.ascent, m.ascent);
    line.descent = std::max(line.descent, m.descent);
    line.height = std::max(line.height, m.lineHeight);
    lineHasText = true;
    if (previous != 0 && previousSize == size && previousBold == bold) line.width += font.Kerning(previous, cp, size, bold);
    font.GetGlyph(cp, size, pixelsPerUnit, bold, g);
    line.width += g.advance;
    previous = cp;
    previousSize = size;
    previousBold = bold;
  });
  closeLine();
  for (const Line& l : _lines) _blockHeight += l.height;

  // Pass 2: positions.
  const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
  const float top = rect.y + rect.height;
  float blockTop = top;
  if (row == 1) blockTop = top - (rect.height - _blockHeight) * 0.5f;
  if (row == 2) blockTop = rect.y + _blockHeight;

  int lineIndex = 0;
  float lineTop = blockTop;
  float penX = 0, baseline = 0;
  const auto startLine = [&](int i) {
    const Line& l = _lines[static_cast<size_t>(i)];
    penX = rect.x;
    if (column == 1) penX += (rect.width - l.width) * 0.5f;
    if (column == 2) penX += rect.width - l.width;
    baseline = lineTop - l.ascent - (l.height - l.ascent - l.descent) * 0.5f;
  };
  startLine(0);
  previous = 0;
  ForEachCharacter(text, style, [&](uint32_t cp, float size, Color color, bool bold) {
    if (cp == '\n') {
      lineTop -= _lines[static_cast<size_t>(lineIndex)].height;
      ++lineIndex;
      startLine(lineIndex);
      previous = 0;
      return;
    }
    if (previous != 0 && previousSize == size && previousBold == bold) penX += font.Kerning(previous, cp, size, bold);
    font.GetGlyph(cp, size, pixelsPerUnit, bold, g);
    if (g.visible) {
      LaidOutGlyph out;
      out.codepoint = cp;
      out.x0 = penX + g.x0;
      out.x1 = penX + g.x1;
      out.y0 = baseline + g.y0;
      out.y1 = baseline + g.y1;
      out.u0 = g.u0;
      out.u1 = g.u1;
      out.v0 = g.v0;
      out.v1 = g.v1;
      out.color = color;
      out.size = size;
      out.line = lineIndex;
      _glyphs.push_back(out);
    }
    penX += g.advance;
    previous = cp;
    previousSize = size;
    previousBold = bold;
  });
}

}  // namespace engine
