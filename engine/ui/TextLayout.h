#pragma once
// TextLayout: places the characters of a UIText inside its rectangle.
//
//   TextLayout layout;                                   // keep one and reuse it: no allocation
//   layout.Build(text, style, rect, pixelsPerUnit, *font);   // once its buffers have grown
//   for (const LaidOutGlyph& g : layout.glyphs()) ...     // quads in the rect's units, y up
//
// Rules:
// - The text is UTF-8 (a broken byte reads as U+FFFD). '\n' starts a new line; there is no
//   automatic wrapping.
// - With richText, <size=N>...</size> sets the em size (same units as fontSize),
//   <color=#RRGGBB>...</color> or #RRGGBBAA the colour, <b>...</b> bold. Tags nest. A tag that is
//   unknown, malformed, opened without a matching close later in the text, or closed without
//   being open is drawn as written. Without richText every character is drawn as written.
// - Each line is as tall as the font's line height at the largest size on it; its baseline sits
//   at the ascent of that size (plus half the line gap) below the line's top. Lines stack
//   downward; the block is aligned in the rectangle by `alignment` (upper, middle, lower), and
//   each line on its own horizontally (left, centre, right).
// - Line widths are the sum of the advances plus the font's kerning between neighbours of the
//   same size and weight.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIText.h"

namespace engine {

struct TextStyle {
  float fontSize = 32.0f;
  Color color{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
};

struct LaidOutGlyph {
  uint32_t codepoint = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad, rect units, y up
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texels (v0: top row)
  Color color;
  float size = 0;  // em size it was laid out at
  int line = 0;
};

class TextLayout {
 public:
  void Build(std::string_view text, const TextStyle& style, const Rect& rect, float pixelsPerUnit, GlyphSource& font);

  const std::vector<LaidOutGlyph>& glyphs() const { return _glyphs; }
  int lineCount() const { return static_cast<int>(_lines.size()); }
  float lineWidth(int line) const { return _lines[static_cast<size_t>(line)].width; }
  float blockHeight() const { return _blockHeight; }

 private:
  struct Line {
    float width = 0, ascent = 0, descent = 0, height = 0;
  };
  std::vector<LaidOutGlyph> _glyphs;
  std::vector<Line> _lines;
  float _blockHeight = 0;
};

// Reads one UTF-8 character at `pos` and moves `pos` past it (U+FFFD for a broken sequence).
uint32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace engine
