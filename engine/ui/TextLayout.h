#pragma once
// TextLayout: shapes the characters of a UIText and places them inside its rectangle.
//
//   TextLayout layout;                                       // keep one per text and reuse it
//   layout.Update(text, settings, rect, pixelsPerUnit, *FontChain::For("DejaVuSans"));
//   for (const LaidOutGlyph& g : layout.glyphs()) ...         // quads in the rect's units, y up
//
// Update() reshapes only when the text, the font chain, the font size, rich text or the shaping
// language (Font::SetLanguage) changed, and
// lays the lines out again only when the rectangle's size or a layout setting changed (a moved
// rectangle just moves the glyphs). Once its buffers have grown, neither calls operator new
// (reshaping a right-to-left paragraph lets FriBidi malloc and free its own working lists).
// Main thread only: the shaping buffer is shared.
//
// Characters
// - The text is UTF-8 (a broken byte reads as U+FFFD). '\n' ends a paragraph. A tab is one space;
//   '\r' and other control characters take no room.
// - With richText, <size=N>...</size> sets the em size (same units as fontSize),
//   <color=#RRGGBB>...</color> or #RRGGBBAA the colour, <b>...</b> bold. Tags nest. A tag that is
//   unknown, malformed, opened without a matching close later in the text, or closed without
//   being open is drawn as written. Without richText every character is drawn as written. A
//   colour change does not split shaping (an Arabic word stays joined across it); a size or
//   weight change does.
//
// Shaping, fallback, direction
// - Each character takes the first font of the chain that has it (FontChain); punctuation,
//   digits and spaces stay with the font of the character before them when it has them.
// - Each paragraph's direction comes from its first strong character (Unicode bidi algorithm,
//   FriBidi); right-to-left runs (Arabic, Hebrew) are shaped right to left and each line is
//   reordered for display, so Arabic with digits and Latin words reads correctly.
// - Runs of one font, script, direction, size and weight are shaped by HarfBuzz: ligatures,
//   kerning and joining forms.
//
// Lines
// - horizontalOverflow Wrap breaks lines to the rectangle's width: at spaces, between CJK
//   characters (not before closing punctuation such as "、。」" nor after opening "「"), and inside
//   a word that is wider than the line on its own. Spaces at a break hang past the line's end.
//   Overflow lets lines run past the rectangle.
// - Each line is as tall as the text font's line height at the largest size on it, times
//   lineSpacing between baselines; its baseline sits at the ascent (plus half the line gap)
//   below the line's top. The block is aligned in the rectangle by `alignment` (upper, middle,
//   lower), and each line on its own horizontally (left, centre, right); alignment is the same
//   for both directions.
// - verticalOverflow Truncate keeps only the lines that fit the rectangle's height (the first
//   line always stays); Overflow keeps every line.
// - bestFit picks the largest size in [minSize, maxSize] (steps of one unit) at which the text
//   fits the rectangle, without breaking inside a word; sizes of <size> tags scale with it.
#include <cstdint>
#include <string>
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
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;
};

struct LaidOutGlyph {
  uint32_t codepoint = 0;  // the first character the glyph draws
  uint32_t glyph = 0;      // glyph id in `font`
  GlyphSource* font = nullptr;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad, rect units, y up
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texels of `font` (v0: top row)
  Color color;
  bool baseColor = true;  // no <color> tag: drawn in the style's colour (which may change later)
  float size = 0;         // em size it was laid out at
  int line = 0;
  int fontIndex = 0;  // `font`'s place in the chain: glyphs come grouped by it, one batch each
};

class TextLayout {
 public:
  // Lays the text out from scratch.
  void Build(std::string_view text, const TextStyle& style, const Rect& rect, float pixelsPerUnit, FontChain& fonts);
  // Lays it out again only as far as something changed since the last call.
  void Update(std::string_view text, const TextStyle& style, const Rect& rect, float pixelsPerUnit, FontChain& fonts);

  // The width of the widest line when nothing wraps, at the style's font size: what the text
  // needs to fit on its lines (best fit ignored). Shapes if needed; lines are not laid out.
  float PreferredWidth(std::string_view text, const TextStyle& style, FontChain& fonts);
  // The height of the block when wrapped at `width` (or not, with Overflow), at the font size.
  float PreferredHeight(std::string_view text, const TextStyle& style, float width, FontChain& fonts);

  const std::vector<LaidOutGlyph>& glyphs() const { return _glyphs; }
  int lineCount() const { return static_cast<int>(_lines.size()); }
  float lineWidth(int line) const { return _lines[static_cast<size_t>(line)].width; }
  float blockHeight() const { return _blockHeight; }
  // The base size the lines were laid out at (the best fit's choice, or the font size).
  float fontSizeUsed() const { return _sizeUsed; }
  // How many times the text was shaped and arranged (tests check the caching with them).
  uint32_t shapeCount() const { return _shapeCount; }
  uint32_t arrangeCount() const { return _arrangeCount; }

 private:
  struct Char {
    uint32_t codepoint = 0;
    uint32_t script = 0;
    float size = 0;      // em size before best fit
    float advance = 0;   // layout units at `size`, summed over the glyphs of its cluster
    Color color;
    bool baseColor = true;
    bool bold = false;
    bool clusterStart = true;  // a line may begin here
    int8_t level = 0;          // bidi embedding level (odd: right to left)
    int8_t font = 0;           // index in the chain
  };
  struct Run {
    int start = 0, end = 0;            // characters
    int glyphStart = 0, glyphEnd = 0;  // shaped glyphs, visual order
    float size = 0;                    // em size before best fit
    int8_t level = 0;
    int8_t font = 0;
    bool bold = false;
  };
  struct Paragraph {
    int start = 0, end = 0;  // characters
    int runStart = 0, runEnd = 0;
  };
  struct Line {
    int start = 0, end = 0;  // characters, trailing spaces excluded from `end`
    int paragraph = 0;
    float width = 0, ascent = 0, descent = 0, height = 0;
  };
  struct Piece {  // part of a run on one line, in display order
    int run = 0, start = 0, end = 0;
    int8_t level = 0;
  };

  bool ShapeIfChanged(std::string_view text, const TextStyle& style, FontChain& fonts);
  void Shape(std::string_view text, const TextStyle& style, FontChain& fonts);
  void ShapeParagraph(Paragraph& p, FontChain& fonts);
  // Breaks every paragraph into `out` at base size `size`; false when a word had to break inside.
  bool BreakLines(float scale, float maxWidth, bool wrap, std::vector<Line>& out);
  void Arrange(const TextStyle& style, const Rect& rect, float pixelsPerUnit);
  void FinishLine(Line& line, float scale);

  // Shaping results.
  std::vector<Char> _chars;
  std::vector<uint32_t> _codepoints;  // the characters of `_chars`, for the shaper
  std::vector<ShapedGlyph> _shapedGlyphs;
  std::vector<Run> _runs;
  std::vector<Paragraph> _paragraphs;
  // Bidi and tag work buffers.
  std::vector<uint32_t> _bidiTypes, _bracketTypes;
  std::vector<int8_t> _levels;
  std::vector<int> _tagPartner;
  std::vector<int> _openTags[3];
  // Layout results.
  std::vector<Line> _lines, _trialLines;
  std::vector<Piece> _pieces;
  std::vector<LaidOutGlyph> _glyphs, _sorted;
  float _blockHeight = 0, _sizeUsed = 0;
  GlyphSource* _metricsFont = nullptr;

  // What the results were made from.
  std::string _text;
  FontChain* _fonts = nullptr;
  float _shapedSize = -1;
  bool _shapedRich = false;
  uint32_t _shapedLanguage = 0;
  bool _shaped = false;
  TextStyle _arranged;
  Rect _rect;
  float _pixelsPerUnit = -1;
  bool _arrangedValid = false;
  uint32_t _shapeCount = 0, _arrangeCount = 0;
};

// The layout settings of a text element.
TextStyle TextStyleOf(const UIText& text);

// Reads one UTF-8 character at `pos` and moves `pos` past it (U+FFFD for a broken sequence).
uint32_t NextCodepoint(std::string_view text, size_t& pos);

}  // namespace engine
