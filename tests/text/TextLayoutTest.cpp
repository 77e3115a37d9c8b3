// Text layout with a typeface of fixed advances: alignment, paragraphs, rich-text sizes, colours
// and weights, text drawn as written when a tag is not honoured, wrapping, overflow, best fit,
// line spacing, fallback order and right-to-left reordering.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "text/FixedFont.h"

using namespace engine;

namespace {

TEST(TextLayout, AlignmentPlacesTheLineInsideTheRect) {
  FixedFont font;
  FontChain chain(&font, true);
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
    layout.Build("AB", style, rect, 1, chain);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].x0, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.glyphs()[1].x0, c.firstX + 10) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].y0, c.baseline - 4) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(layout.lineWidth(0), 20);
  }
}

TEST(TextLayout, LineBreaksStackLinesAndAlignEachOnItsOwn) {
  FixedFont font;
  FontChain chain(&font, true);
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  style.alignment = TextAnchor::UpperRight;
  layout.Build("abcd\nx\n\ny z", style, Rect{0, 0, 100, 100}, 1, chain);
  ASSERT_EQ(layout.lineCount(), 4);
  EXPECT_FLOAT_EQ(layout.lineWidth(0), 20);
  EXPECT_FLOAT_EQ(layout.lineWidth(1), 5);
  EXPECT_FLOAT_EQ(layout.lineWidth(2), 0);
  EXPECT_FLOAT_EQ(layout.lineWidth(3), 15);  // the space advances but draws nothing
  EXPECT_FLOAT_EQ(layout.blockHeight(), 40);
  EXPECT_EQ(Drawn(layout), "abcdxyz");
  const auto& g = layout.glyphs();
  EXPECT_FLOAT_EQ(g[4].x0, 95);       // "x" ends at the right edge
  EXPECT_FLOAT_EQ(g[4].y1, 100 - 10);  // second line's top is one line down
  EXPECT_EQ(g[5].line, 3);
  EXPECT_FLOAT_EQ(g[6].x1, 100);
  EXPECT_FLOAT_EQ(g[5].y1, 100 - 30);

  // Windows line ends break once; a tab is a space; other controls take no room.
  layout.Build("ab\r\nc\td\x01" "e", style, Rect{0, 0, 100, 100}, 1, chain);
  ASSERT_EQ(layout.lineCount(), 2);
  EXPECT_FLOAT_EQ(layout.lineWidth(0), 10);
  EXPECT_FLOAT_EQ(layout.lineWidth(1), 20);
  EXPECT_EQ(Drawn(layout), "abcde");
}

TEST(TextLayout, RichTextSizesColoursAndBold) {
  FixedFont font;
  FontChain chain(&font, true);
  TextLayout layout;
  TextStyle style;
  style.fontSize = 20;
  style.color = Color{1, 1, 1, 1};
  style.alignment = TextAnchor::LowerLeft;
  layout.Build("a<size=40>B<color=#FF000080>c</color></size><b>d</b>", style, Rect{0, 0, 500, 100}, 1, chain);
  ASSERT_EQ(Drawn(layout), "aBcd");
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
  EXPECT_FALSE(g[2].baseColor);
  EXPECT_FLOAT_EQ(g[3].color.g, 1);  // the colour ended with its tag
  EXPECT_TRUE(g[3].baseColor);
  // The line takes the height of its largest size; all glyphs share one baseline.
  EXPECT_FLOAT_EQ(layout.blockHeight(), 40);
  EXPECT_FLOAT_EQ(g[0].y0 + 0.2f * 20, g[1].y0 + 0.2f * 40);
  EXPECT_FLOAT_EQ(g[1].y0, 0);
}

TEST(TextLayout, TagsThatAreNotHonouredAreDrawnAsWritten) {
  FixedFont font;
  FontChain chain(&font, true);
  struct Case {
    const char* text;
    bool richText;
    const char* drawn;
  } cases[] = {
      {"<i>x</i>", true, "<i>x</i>"},                      // unknown tag
      {"a</b>c", true, "a</b>c"},                          // closed without being open
      {"<b>open", true, "<b>open"},                        // opened, never closed
      {"<size=abc>x</size>", true, "<size=abc>x</size>"},  // malformed value
      {"<color=red>x</color>", true, "<color=red>x</color>"},
      {"<color=#12345>x</color>", true, "<color=#12345>x</color>"},
      {"1 < 2 > 0", true, "1<2>0"},
      {"<b>x</b>", false, "<b>x</b>"},  // rich text off
      {"<b><b>x</b></b>", true, "x"},   // nesting
      {"<size=30>a</size></size>", true, "a</size>"},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    TextStyle style;
    style.richText = c.richText;
    layout.Build(c.text, style, Rect{0, 0, 1000, 100}, 1, chain);
    EXPECT_EQ(Drawn(layout), c.drawn) << c.text;
  }
}

TEST(TextLayout, TagsOfDifferentKindsMayCrossAndNestingHasALimit) {
  FixedFont font;
  FontChain chain(&font, true);
  TextLayout layout;
  TextStyle style;
  style.fontSize = 20;
  layout.Build("<b><size=40>x</b>y</size>z", style, Rect{0, 0, 1000, 100}, 1, chain);
  ASSERT_EQ(Drawn(layout), "xyz");
  const auto& g = layout.glyphs();
  EXPECT_FLOAT_EQ(g[0].x1 - g[0].x0, 22);  // bold, 40
  EXPECT_FLOAT_EQ(g[1].x1 - g[1].x0, 20);  // 40, no longer bold
  EXPECT_FLOAT_EQ(g[2].x1 - g[2].x0, 10);  // back to the base

  // Sixteen levels are honoured; the seventeenth pair is drawn as written.
  std::string deep, closing;
  for (int i = 0; i < 17; ++i) {
    deep += "<b>";
    closing += "</b>";
  }
  layout.Build(deep + "x" + closing, style, Rect{0, 0, 1000, 100}, 1, chain);
  EXPECT_EQ(Drawn(layout), "<b>x</b>");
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

// Every character is 5 wide at size 10, so a width of 5·n holds n characters.
TEST(TextWrap, BreaksAtSpacesBetweenCjkCharactersAndInsideLongWords) {
  FixedFont font;
  FontChain chain(&font, true);
  struct Case {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;  // drawn characters of each line, left to right
  } cases[] = {
      {"at spaces", "aaa bbb ccc", 35, {"aaabbb", "ccc"}},
      {"a word that fits exactly", "aaaa bb", 20, {"aaaa", "bb"}},
      {"spaces hang past the edge", "ab   cd", 10, {"ab", "cd"}},
      {"a long word breaks inside", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
      {"a long word after a short one", "ab cdefghij", 20, {"ab", "cdef", "ghij"}},
      {"between CJK characters", "日本語のテキスト", 15, {"日本語", "のテキ", "スト"}},
      {"no closing mark at a line start", "あいう。えお", 15, {"あい", "う。え", "お"}},
      {"no opening bracket at a line end", "あい「うえ」", 15, {"あい", "「う", "え」"}},
      {"Latin next to kana", "Level 3をクリア", 40, {"Level3を", "クリア"}},
      {"paragraphs wrap on their own", "aa bb\ncc dd", 10, {"aa", "bb", "cc", "dd"}},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    TextStyle style;
    style.fontSize = 10;
    style.alignment = TextAnchor::UpperLeft;
    style.horizontalOverflow = HorizontalWrapMode::Wrap;
    layout.Build(c.text, style, Rect{0, 0, c.width, 1000}, 1, chain);
    EXPECT_EQ(Lines(layout), c.lines) << c.name;
    for (int i = 0; i < layout.lineCount(); ++i) EXPECT_LE(layout.lineWidth(i), c.width + 1e-3f) << c.name;
  }
  // Overflow keeps each paragraph on one line, however narrow the rectangle.
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  layout.Build("aaa bbb ccc", style, Rect{0, 0, 10, 1000}, 1, chain);
  EXPECT_EQ(layout.lineCount(), 1);
  EXPECT_FLOAT_EQ(layout.lineWidth(0), 55);
}

TEST(TextWrap, RichTextKeepsItsLookAcrossWrappedLines) {
  FixedFont font;
  FontChain chain(&font, true);
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  style.alignment = TextAnchor::UpperLeft;
  style.horizontalOverflow = HorizontalWrapMode::Wrap;
  layout.Build("aa <color=#FF0000><b>bb cc</b></color> <size=20>dd</size>", style, Rect{0, 0, 25, 1000}, 1, chain);
  ASSERT_EQ(Lines(layout), (std::vector<std::string>{"aa", "bb", "cc", "dd"}));
  const auto& g = layout.glyphs();
  EXPECT_FLOAT_EQ(g[4].color.g, 0);  // "cc" on its own line is still red and bold
  EXPECT_FLOAT_EQ(g[4].x1 - g[4].x0, 5.5f);
  EXPECT_FLOAT_EQ(g[6].size, 20);
  EXPECT_FLOAT_EQ(g[6].x0, 0);  // "dd" (20 wide) starts its own line
}

TEST(TextOverflow, TruncateKeepsTheLinesThatFitAndLineSpacingSpreadsBaselines) {
  FixedFont font;
  FontChain chain(&font, true);
  TextStyle style;
  style.fontSize = 10;
  style.alignment = TextAnchor::UpperLeft;
  struct Case {
    VerticalWrapMode mode;
    float height;
    int lines;
  } cases[] = {
      {VerticalWrapMode::Overflow, 25, 4}, {VerticalWrapMode::Truncate, 25, 2},
      {VerticalWrapMode::Truncate, 40, 4}, {VerticalWrapMode::Truncate, 3, 1},  // the first line always stays
  };
  for (const Case& c : cases) {
    TextLayout layout;
    style.verticalOverflow = c.mode;
    layout.Build("a\nb\nc\nd", style, Rect{0, 0, 100, c.height}, 1, chain);
    EXPECT_EQ(layout.lineCount(), c.lines) << c.height;
  }
  TextLayout layout;
  style.verticalOverflow = VerticalWrapMode::Overflow;
  style.lineSpacing = 1.5f;
  layout.Build("a\nb\nc", style, Rect{0, 0, 100, 100}, 1, chain);
  EXPECT_FLOAT_EQ(layout.blockHeight(), 15 + 15 + 10);
  EXPECT_FLOAT_EQ(layout.glyphs()[0].y1 - layout.glyphs()[1].y1, 15);
}

TEST(TextBestFit, PicksTheLargestSizeThatFits) {
  FixedFont font;
  FontChain chain(&font, true);
  struct Case {
    const char* name;
    const char* text;
    HorizontalWrapMode wrap;
    Rect rect;
    float minSize, maxSize;
    float expected;
  } cases[] = {
      // One line, 9 characters of half the size: 4.5·S ≤ 100 and S ≤ 12 (the height).
      {"height bound", "aaaa bbbb", HorizontalWrapMode::Overflow, {0, 0, 100, 12}, 5, 40, 12},
      {"width bound", "aaaa bbbb", HorizontalWrapMode::Overflow, {0, 0, 45, 100}, 5, 40, 10},
      // Wrapped: two lines of "aaaa" need 2·S ≤ 50 and 2·S ≤ 30.
      {"wrapped to two lines", "aaaa bbbb", HorizontalWrapMode::Wrap, {0, 0, 50, 30}, 5, 40, 15},
      // A word is never broken to fit a larger size: 5·S ≤ 50.
      {"whole words", "abcdefghij", HorizontalWrapMode::Wrap, {0, 0, 50, 100}, 5, 40, 10},
      {"the maximum", "a", HorizontalWrapMode::Wrap, {0, 0, 500, 500}, 5, 40, 40},
      {"nothing fits: the minimum", "abcdefghij", HorizontalWrapMode::Wrap, {0, 0, 5, 5}, 8, 40, 8},
      {"min and max swapped", "a", HorizontalWrapMode::Wrap, {0, 0, 500, 500}, 40, 5, 40},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    TextStyle style;
    style.fontSize = 20;
    style.horizontalOverflow = c.wrap;
    style.bestFit = true;
    style.minSize = c.minSize;
    style.maxSize = c.maxSize;
    layout.Build(c.text, style, c.rect, 1, chain);
    EXPECT_FLOAT_EQ(layout.fontSizeUsed(), c.expected) << c.name;
    EXPECT_FLOAT_EQ(layout.glyphs()[0].size, c.expected) << c.name;
  }
  // Sizes of <size> tags scale with the fitted size.
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  style.bestFit = true;
  style.minSize = 1;
  style.maxSize = 100;
  layout.Build("a<size=20>b</size>", style, Rect{0, 0, 1000, 40}, 1, chain);
  EXPECT_FLOAT_EQ(layout.fontSizeUsed(), 20);
  EXPECT_FLOAT_EQ(layout.glyphs()[1].size, 40);
}

// Hebrew letters (right to left, no joining) in the fixed font: the order on screen is the
// bidi algorithm's.
TEST(TextBidi, RightToLeftRunsAreReorderedPerLine) {
  FixedFont font;
  FontChain chain(&font, true);
  struct Case {
    const char* name;
    const char* text;
    const char* visual;  // drawn characters from left to right
  } cases[] = {
      {"left-to-right paragraph: digits join the Hebrew before them", "abc אבג 123", "abc123גבא"},
      {"right-to-left paragraph: digits join the Latin before them", "אבג abc 123", "abc123גבא"},
      {"a Latin word inside Hebrew", "אבג abc דה", "הדabcגבא"},
      {"digits stay left to right inside Hebrew", "אב 42 גד", "דג42בא"},
      {"brackets take the direction around them", "א(ב)", ")ב(א"},
      {"no right-to-left text: untouched", "abc 123", "abc123"},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    TextStyle style;
    style.fontSize = 10;
    layout.Build(c.text, style, Rect{0, 0, 1000, 100}, 1, chain);
    EXPECT_EQ(Drawn(layout, /*byX=*/true), c.visual) << c.name;
  }
  // Wrapped right to left: the first words stay on the first line, each line read from the right.
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  style.alignment = TextAnchor::UpperRight;
  style.horizontalOverflow = HorizontalWrapMode::Wrap;
  layout.Build("אב גד הו", style, Rect{0, 0, 25, 100}, 1, chain);
  EXPECT_EQ(Lines(layout, /*byX=*/true), (std::vector<std::string>{"דגבא", "וה"}));
}

TEST(FontChain, CharactersFallThroughAndScriptFontsComeFirstForGeneralFonts) {
  FixedFont latin("latin", 0x20, 0x24F);
  FixedFont arabicToo("latin+arabic", 0x20, 0x6FF);
  FixedFont arabic("arabic", 0x600, 0x6FF, /*withSpace=*/true);
  FixedFont cjk("cjk", 0x3000, 0x9FFF);
  const uint32_t arab = ScriptTag("Arab"), hani = ScriptTag("Hani");
  {
    FontChain chain(&latin, true);
    chain.Add(&arabic, {arab});
    chain.Add(&cjk, {hani});
    EXPECT_EQ(chain.Select('A', ScriptOf('A'), -1), 0);
    EXPECT_EQ(chain.Select(0x0628, arab, -1), 1);
    EXPECT_EQ(chain.Select(0x65E5, hani, -1), 2);
    EXPECT_EQ(chain.Select(0x10FFFD, ScriptOf(0x10FFFD), -1), -1);
    EXPECT_EQ(chain.Select(' ', ScriptOf(' '), 1), 1);  // a space stays with the Arabic before it
  }
  {
    // A general font that also has Arabic yields it to the Arabic font...
    FontChain chain(&arabicToo, true);
    chain.Add(&arabic, {arab});
    EXPECT_EQ(chain.Select(0x0628, arab, -1), 1);
    // ...but a font a designer chose keeps every character it has.
    FontChain chosen(&arabicToo, false);
    chosen.Add(&arabic, {arab});
    EXPECT_EQ(chosen.Select(0x0628, arab, -1), 0);
    // A chosen font without the character still prefers the script's font to a general one.
    FontChain japanese(&cjk, false);
    japanese.Add(&arabicToo);
    japanese.Add(&arabic, {arab});
    EXPECT_EQ(japanese.Select(0x0628, arab, -1), 2);
    EXPECT_EQ(japanese.Select('A', ScriptOf('A'), -1), 1);
  }
  // Laid out: each glyph comes from its font, grouped by font for batching.
  FontChain chain(&latin, true);
  chain.Add(&arabic, {arab});
  chain.Add(&cjk, {hani});
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  layout.Build("ab 日本 cd", style, Rect{0, 0, 1000, 100}, 1, chain);
  ASSERT_EQ(layout.glyphs().size(), 6u);
  const std::vector<GlyphSource*> fonts = {&latin, &latin, &latin, &latin, &cjk, &cjk};
  for (size_t i = 0; i < fonts.size(); ++i) EXPECT_EQ(layout.glyphs()[i].font, fonts[i]) << i;
  EXPECT_EQ(Drawn(layout, true), "ab日本cd");
}

TEST(FontChain, ACharacterNoFontHasIsDrawnAsAReplacementAndLoggedOnce) {
  FixedFont latin("latin", 0x20, 0x24F);
  FixedFont symbols("symbols", 0xFFFD, 0xFFFD);
  FontChain chain(&latin, true);
  chain.Add(&symbols);
  LogCapture capture;
  TextLayout layout;
  TextStyle style;
  layout.Build("a\xF4\x8F\xBF\xBD" "b", style, Rect{0, 0, 1000, 100}, 1, chain);  // U+10FFFD
  layout.Build("\xF4\x8F\xBF\xBD", style, Rect{0, 0, 1000, 100}, 1, chain);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Text: no font has the character U+10FFFD; it is drawn as U+FFFD"), 1);
  ASSERT_EQ(layout.glyphs().size(), 1u);
  EXPECT_EQ(layout.glyphs()[0].codepoint, 0xFFFDu);
  EXPECT_EQ(layout.glyphs()[0].font, &symbols);
  // Invisible controls (bidi marks, joiners) never count as missing.
  capture.Clear();
  layout.Build("a\u200Db\u200F", style, Rect{0, 0, 1000, 100}, 1, chain);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST(TextLayoutCache, ShapesAndArrangesAgainOnlyWhenSomethingChanged) {
  FixedFont font;
  FontChain chain(&font, true);
  TextLayout layout;
  TextStyle style;
  style.fontSize = 10;
  Rect rect{0, 0, 100, 50};
  layout.Update("abc", style, rect, 1, chain);
  layout.Update("abc", style, rect, 1, chain);
  EXPECT_EQ(layout.shapeCount(), 1u);
  EXPECT_EQ(layout.arrangeCount(), 1u);
  // Moved, or recoloured: the glyphs follow without a new layout.
  const float x0 = layout.glyphs()[0].x0;
  rect.x += 7;
  style.color = Color{0, 1, 0, 1};
  layout.Update("abc", style, rect, 1, chain);
  EXPECT_EQ(layout.arrangeCount(), 1u);
  EXPECT_FLOAT_EQ(layout.glyphs()[0].x0, x0 + 7);
  EXPECT_FLOAT_EQ(layout.glyphs()[0].color.r, 0);
  struct Step {
    const char* what;
    const char* text;
    float width;
    TextAnchor alignment;
    uint32_t shapes, arranges;
  } steps[] = {
      {"resized", "abc", 120, TextAnchor::MiddleCenter, 1, 2},
      {"realigned", "abc", 120, TextAnchor::UpperLeft, 1, 3},
      {"new text", "abd", 120, TextAnchor::UpperLeft, 2, 4},
      {"same again", "abd", 120, TextAnchor::UpperLeft, 2, 4},
  };
  for (const Step& s : steps) {
    rect.width = s.width;
    style.alignment = s.alignment;
    layout.Update(s.text, style, rect, 1, chain);
    EXPECT_EQ(layout.shapeCount(), s.shapes) << s.what;
    EXPECT_EQ(layout.arrangeCount(), s.arranges) << s.what;
  }
}

}  // namespace
