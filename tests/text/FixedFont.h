#pragma once
// A typeface for layout tests: every character advances half its size (bold a tenth more), lines
// are exactly one size tall with the baseline 0.8 size below the line's top, a space draws
// nothing, and there is no kerning. Shaping gives one glyph per character (glyph id = codepoint),
// in reverse order for right-to-left runs. It has the characters of [first, last] (all by
// default), plus the space when asked.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

class FixedFont : public engine::GlyphSource {
 public:
  explicit FixedFont(std::string name = "fixed", uint32_t first = 0, uint32_t last = 0x10FFFF, bool withSpace = false)
      : _name(std::move(name)), _first(first), _last(last), _withSpace(withSpace) {}
  bool HasCodepoint(uint32_t cp) override { return (cp >= _first && cp <= _last) || (_withSpace && cp == ' '); }
  void Shape(const uint32_t* text, int, int start, int end, bool rightToLeft, uint32_t, bool bold,
             std::vector<engine::ShapedGlyph>& out) override {
    for (int k = 0; k < end - start; ++k) {
      const int i = rightToLeft ? end - 1 - k : start + k;
      engine::ShapedGlyph g;
      g.glyph = text[i];
      g.cluster = i;
      g.advance = bold ? 0.55f : 0.5f;
      out.push_back(g);
    }
  }
  uint32_t GlyphIndex(uint32_t cp) override { return HasCodepoint(cp) ? cp : 0; }
  bool GetGlyph(uint32_t glyph, float size, float, bool bold, engine::LayoutGlyph& out) override {
    out = engine::LayoutGlyph{};
    out.advance = size * (bold ? 0.55f : 0.5f);
    out.visible = glyph != ' ';
    out.x1 = out.advance;
    out.y0 = -0.2f * size;
    out.y1 = 0.8f * size;
    return true;
  }
  engine::LineMetrics Metrics(float size) override { return {0.8f * size, 0.2f * size, size}; }
  engine::UiTexture* atlas() override { return nullptr; }

 private:
  std::string _name;
  uint32_t _first, _last;
  bool _withSpace;
};

// UTF-8 of one codepoint.
inline void AppendUtf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The drawn characters of each line (by the first character of each glyph), in glyph order or
// from left to right on screen.
inline std::vector<std::string> Lines(const engine::TextLayout& layout, bool byX = false) {
  std::vector<engine::LaidOutGlyph> glyphs = layout.glyphs();
  if (byX)
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) {
      return a.line != b.line ? a.line < b.line : a.x0 < b.x0;
    });
  else
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
  std::vector<std::string> lines(static_cast<size_t>(layout.lineCount()));
  for (const auto& g : glyphs) AppendUtf8(lines[static_cast<size_t>(g.line)], g.codepoint);
  return lines;
}

inline std::string Drawn(const engine::TextLayout& layout, bool byX = false) {
  std::string all;
  for (const std::string& line : Lines(layout, byX)) all += line;
  return all;
}
