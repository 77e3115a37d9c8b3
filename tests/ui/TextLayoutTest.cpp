// Text layout: alignment, line breaks, rich-text sizes, colours and weights, text drawn as written
// when a tag is not honoured, and widths from a real font.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// A typeface where every character advances half its size, lines are exactly one size tall with
// the baseline 0.8 size below the line's top, and a space draws nothing. Bold glyphs are a tenth
// wider. No kerning.
class FixedFont : public GlyphSource {
 public:
  bool GetGlyph(uint32_t cp, float size, float, bool bold, LayoutGlyph& out) override {
    out = LayoutGlyph{};
    out.advance = size * (bold ? 0.55f : 0.5f);
    out.visible = cp != ' ';
    out.x1 = out.advance;
    out.y0 = -0.2f * size;
    out.y1 = 0.8f * size;
    return true;
  }
  float Kerning(uint32_t, uint32_t, float, bool) override { return 0.0f; }
  LineMetrics Metrics(float size) override { return {0.8f * size, 0.2f * size, size}; }
  UiTexture* atlas() override { return nullptr; }
};

std::string Codepoints(const TextLayout& layout) {
  std::string s;
  for (const LaidOutGlyph& g : layout.glyphs()) s += static_cast<char>(g.codepoint);
  return s;
}

TEST(TextLayout, AlignmentPlacesTheLineInsideTheRect) {
  FixedFont font;
  const Rect rect{100, 50, 200, 100};  // x 100..300, y 50..150
  struct Case {
    TextAnchor anchor;
    float firstX;    // left edge of "AB" (width 20 at size 20)
    float baseline;  // y of the baseline
  } cases[] = {
      {TextAnchor::UpperLeft, 100, 150 - 16},  {TextAnchor::UpperCenter, 190, 150 - 16},
      {TextAnchor::UpperRight, 280, 150 - 16}, {TextAnchor::MiddleLeft, 100, 110 - 16},
      {TextAnchor::MiddleCenter, 190, 110 - 16}, {TextAnchor::LowerRight, 280, 70 - 16},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    TextStyle style;
    style.fontSize = 20;
    style.alignment = c.anchor;
    layout.Build("AB", style, rect, 1, font);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].x0, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.glyphs()[1].x0, c.firstX + 10) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].y0, c.baseline - 4) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.lineWidth(0), 20);
  }
}

TEST(TextLayout, LineBreaksStackLinesAndAlignEachOnItsOwn) {
  FixedFont font;
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  style.alignment = TextAnchor::UpperRight;
  layout.Build("abcd\nx\n\ny z", style, Rect{0, 0, 100, 100}, 1, font);
  ASSERT_EQ(layout.lineCount(), 4);
  EXPECT_FLOAT_EQ(layout.lineWidth(0), 20);
  EXPECT_FLOAT_EQ(layout.lineWidth(1), 5);
  EXPECT_FLOAT_EQ(layout.lineWidth(2), 0);
  EXPECT_FLOAT_EQ(layout.lineWidth(3), 15);  // the space advances but draws nothing
  EXPECT_FLOAT_EQ(layout.blockHeight(), 40);
  EXPECT_EQ(Codepoints(layout), "abcdxyz");
  const auto& g = layout.glyphs();
  EXPECT_FLOAT_EQ(g[4].x0, 95);           // "x" ends at the right edge
  EXPECT_FLOAT_EQ(g[4].y1, 100 - 10);      // second line's top is one line down
  EXPECT_EQ(g[5].line, 3);
  EXPECT_FLOAT_EQ(g[6].x1, 100);
  EXPECT_FLOAT_EQ(g[5].y1, 100 - 30);
}

TEST(TextLayout, RichTextSizesColoursAndBold) {
  FixedFont font;
  TextLayout layout;
  TextStyle style;
  style.fontSize = 20;
  style.color = Color{1, 1, 1, 1};
  style.alignment = TextAnchor::LowerLeft;
  layout.Build("a<size=40>B<color=#FF000080>c</color></size><b>d</b>", style, Rect{0, 0, 500, 100}, 1, font);
  ASSERT_EQ(Codepoints(layout), "aBcd");
  const auto& g = layout.glyphs();
  EXPECT_FLOAT_EQ(g[0].size, 20);
  EXPECT_FLOAT_EQ(g[1].size, 40);
  EXPECT_FLOAT_EQ(g[2].size, 40);
  EXPECT_FLOAT_EQ(g[3].size, 20);
  EXPECT_FLOAT_EQ(g[1].x0, 10);
  EXPECT_FLOAT_EQ(g[2].x0, 30);
  EXPECT_FLOAT_EQ(g[3].x0, 50);
  EXPECT_FLOAT_EQ(g[3].x1 - g[3].x0, 11);  // bold is wider in this font
  EXPECT_FLOAT_EQ(g[2].color.r, 1);
  EXPECT_FLOAT_EQ(g[2].color.g, 0);
  EXPECT_NEAR(g[2].color.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(g[3].color.g, 1);  // the colour ended with its tag
  // The line takes the height of its largest size; all glyphs share one baseline.
  EXPECT_FLOAT_EQ(layout.blockHeight(), 40);
  EXPECT_FLOAT_EQ(g[0].y0 + 0.2f * 20, g[1].y0 + 0.2f * 40);
  EXPECT_FLOAT_EQ(g[1].y0, 0);
}

TEST(TextLayout, TagsThatAreNotHonouredAreDrawnAsWritten) {
  FixedFont font;
  struct Case {
    const char* text;
    bool richText;
    const char* drawn;
  } cases[] = {
      {"<i>x</i>", true, "<i>x</i>"},                    // unknown tag
      {"a</b>c", true, "a</b>c"},                        // closed without being open
      {"<b>open", true, "<b>open"},                      // opened, never closed
      {"<size=abc>x</size>", true, "<size=abc>x</size>"},  // malformed value
      {"<color=red>x</color>", true, "<color=red>x</color>"},
      {"<color=#12345>x</color>", true, "<color=#12345>x</color>"},
      {"1 < 2 > 0", true, "1<2>0"},
      {"<b>x</b>", false, "<b>x</b>"},                   // rich text off
      {"<b><b>x</b></b>", true, "x"},                    // nesting
      {"<size=30>a</size></size>", true, "a</size>"},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    TextStyle style;
    style.richText = c.richText;
    layout.Build(c.text, style, Rect{0, 0, 1000, 100}, 1, font);
    EXPECT_EQ(Codepoints(layout), c.drawn) << c.text;
  }
}

TEST(TextLayout, Utf8IsDecodedAndBrokenBytesBecomeReplacementCharacters) {
  const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "\xC3" "A" "\xE0\x80\xAF";
  std::vector<uint32_t> cps;
  for (size_t pos = 0; pos < text.size();) cps.push_back(NextCodepoint(text, pos));
  const std::vector<uint32_t> expected = {0xE9, 0x20AC, 0x1F600, 0xFFFD, 'A', 0xFFFD};
  EXPECT_EQ(cps, expected);
  std::string cut = "ab\xE2\x82";
  size_t pos = 2;
  EXPECT_EQ(NextCodepoint(cut, pos), 0xFFFDu);
  EXPECT_LE(pos, cut.size());
}

// The real font: digits share one advance (a clock does not jitter), glyph quads land inside the
// atlas, and laying out the same text again adds no glyphs.
TEST(TextLayout, DejaVuDigitsShareOneAdvanceAndReuseTheAtlas) {
  Font* font = Font::Find("DejaVuSans");
  if (font == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  TextLayout layout;
  TextStyle style;
  style.fontSize = 32;
  style.alignment = TextAnchor::MiddleLeft;
  layout.Build("0123456789", style, Rect{0, 0, 1000, 100}, 1, *font);
  ASSERT_EQ(layout.glyphs().size(), 10u);
  const float digit = layout.lineWidth(0) / 10;
  EXPECT_GT(digit, 32 * 0.5f);
  EXPECT_LT(digit, 32 * 0.7f);
  layout.Build("1111111111", style, Rect{0, 0, 1000, 100}, 1, *font);
  EXPECT_FLOAT_EQ(layout.lineWidth(0), digit * 10);
  // Twice the size: twice the width, from another raster bucket.
  style.fontSize = 64;
  layout.Build("0123456789", style, Rect{0, 0, 1000, 100}, 1, *font);
  EXPECT_NEAR(layout.lineWidth(0), digit * 20, 0.5f);
  const UiTexture* atlas = font->atlas();
  for (const LaidOutGlyph& g : layout.glyphs()) {
    EXPECT_GE(g.u0, 0);
    EXPECT_LE(g.u1, atlas->width());
    EXPECT_LE(g.v1, atlas->height());
    EXPECT_GT(g.u1, g.u0);
  }
  const int glyphs = font->glyphCount();
  const uint32_t version = font->atlas()->version();
  layout.Build("0123456789", style, Rect{0, 0, 1000, 100}, 1, *font);
  EXPECT_EQ(font->glyphCount(), glyphs);
  EXPECT_EQ(font->atlas()->version(), version);
  // Kerning, when the font has a table, only ever changes pairs; "AV" is never wider than A + V.
  layout.Build("AV", style, Rect{0, 0, 1000, 100}, 1, *font);
  const float pair = layout.lineWidth(0);
  layout.Build("A", style, Rect{0, 0, 1000, 100}, 1, *font);
  const float a = layout.lineWidth(0);
  layout.Build("V", style, Rect{0, 0, 1000, 100}, 1, *font);
  EXPECT_LE(pair, a + layout.lineWidth(0) + 1e-3f);
}

TEST(TextLayout, AMissingFontIsLoggedOnceAndGivesNothing) {
  LogCapture capture;
  EXPECT_EQ(Font::Find("NoSuchFontAnywhere"), nullptr);
  EXPECT_EQ(Font::Find("NoSuchFontAnywhere"), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_EQ(Font::Find("../../etc/passwd"), nullptr);
  EXPECT_EQ(Font::Find("dejavu/DejaVuSans"), nullptr);
}

}  // namespace
