// Text with the real fonts: DejaVu for Latin and Cyrillic, Noto Sans Arabic and Noto Sans CJK as
// fallbacks (content/fonts/fonts.json). Shaping (kerning, ligatures, Arabic joining), the font
// each character comes from, right-to-left order on screen, and the font list's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "support/TempFolder.h"
#include "text/FixedFont.h"

using namespace engine;

namespace {

class RealFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    chain = FontChain::For("DejaVuSans");
    latin = Font::Find("DejaVuSans");
    arabic = Font::FindFile("NotoSansArabic-Regular").empty() ? nullptr : Font::Find("NotoSansArabic-Regular");
    cjk = Font::FindFile("NotoSansCJK-Regular").empty() ? nullptr : Font::Find("NotoSansCJK-Regular");
    if (chain == nullptr || latin == nullptr || arabic == nullptr || cjk == nullptr)
      GTEST_SKIP() << "the fonts of scripts/install-deps are not installed";
    style.fontSize = 32;
    style.alignment = TextAnchor::MiddleLeft;
  }
  // Glyphs sorted left to right.
  std::vector<LaidOutGlyph> ByX() const {
    std::vector<LaidOutGlyph> g = layout.glyphs();
    std::stable_sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    return g;
  }
  float XOf(uint32_t codepoint) const {
    for (const LaidOutGlyph& g : layout.glyphs())
      if (g.codepoint == codepoint) return g.x0;
    ADD_FAILURE() << "no glyph for U+" << std::hex << codepoint;
    return 0;
  }
  void Lay(std::string_view text) { layout.Build(text, style, Rect{0, 0, 2000, 100}, 1, *chain); }

  FontChain* chain = nullptr;
  Font *latin = nullptr, *arabic = nullptr, *cjk = nullptr;
  TextLayout layout;
  TextStyle style;
};

// Digits share one advance (a clock does not jitter), glyph quads land inside the atlas, laying
// out the same text again adds no glyphs, and kerning pulls "AV" together.
TEST_F(RealFonts, DejaVuDigitsShareOneAdvanceAndKerningApplies) {
  Lay("0123456789");
  ASSERT_EQ(layout.glyphs().size(), 10u);
  const float digit = layout.lineWidth(0) / 10;
  EXPECT_GT(digit, 32 * 0.5f);
  EXPECT_LT(digit, 32 * 0.7f);
  Lay("1111111111");
  EXPECT_FLOAT_EQ(layout.lineWidth(0), digit * 10);
  style.fontSize = 64;  // twice the size: twice the width, from another raster bucket
  Lay("0123456789");
  EXPECT_NEAR(layout.lineWidth(0), digit * 20, 0.01f);
  const UiTexture* atlas = latin->atlas();
  for (const LaidOutGlyph& g : layout.glyphs()) {
    EXPECT_EQ(g.font, latin);
    EXPECT_GE(g.u0, 0);
    EXPECT_LE(g.u1, atlas->width());
    EXPECT_LE(g.v1, atlas->height());
    EXPECT_GT(g.u1, g.u0);
  }
  const int glyphs = latin->glyphCount();
  const uint32_t version = atlas->version();
  Lay("0123456789");
  EXPECT_EQ(latin->glyphCount(), glyphs);
  EXPECT_EQ(atlas->version(), version);

  Lay("AV");
  const float pair = layout.lineWidth(0);
  Lay("A");
  const float a = layout.lineWidth(0);
  Lay("V");
  const float v = layout.lineWidth(0);
  EXPECT_TRUE(latin->hasKerning());
  EXPECT_LT(pair, a + v - 1.0f);
  Lay("A\nV");  // no pair across a line break
  EXPECT_FLOAT_EQ(layout.lineWidth(0), a);
  EXPECT_FLOAT_EQ(layout.lineWidth(1), v);
}

TEST_F(RealFonts, LatinLigaturesAndCyrillicComeFromDejaVu) {
  Lay("fi");
  ASSERT_EQ(layout.glyphs().size(), 1u) << "DejaVu's 'fi' ligature";
  EXPECT_EQ(layout.glyphs()[0].glyph, latin->GlyphIndex(0xFB01));
  Lay("Привет, мир");
  ASSERT_EQ(layout.glyphs().size(), 10u);
  for (const LaidOutGlyph& g : layout.glyphs()) {
    EXPECT_EQ(g.font, latin);
    EXPECT_EQ(g.glyph, latin->GlyphIndex(g.codepoint));
  }
}

// "مرحبا بالعالم" (hello world): every letter from the Arabic font, letters that join drawn in
// their joined forms, the first letter rightmost.
TEST_F(RealFonts, ArabicIsShapedJoinedAndRightToLeft) {
  Lay("مرحبا بالعالم");
  ASSERT_FALSE(layout.glyphs().empty());
  for (const LaidOutGlyph& g : layout.glyphs()) EXPECT_EQ(g.font, arabic) << std::hex << g.codepoint;
  // Beh between two letters that join on both sides takes its medial form; alone, its own.
  Lay("ببب");
  ASSERT_EQ(layout.glyphs().size(), 3u);
  const uint32_t isolated = arabic->GlyphIndex(0x0628);
  for (const LaidOutGlyph& g : layout.glyphs()) EXPECT_NE(g.glyph, isolated);
  const std::vector<LaidOutGlyph> x = ByX();
  EXPECT_NE(x[0].glyph, x[1].glyph);  // final (leftmost) and medial differ
  EXPECT_NE(x[1].glyph, x[2].glyph);  // medial and initial (rightmost) differ
  Lay("ب");
  EXPECT_EQ(layout.glyphs()[0].glyph, isolated);
  // A colour change inside a word keeps it joined.
  Lay("ب<color=#FF0000>ب</color>ب");
  ASSERT_EQ(layout.glyphs().size(), 3u);
  for (const LaidOutGlyph& g : layout.glyphs()) EXPECT_NE(g.glyph, isolated);
  // Order: meem (the first letter) is the rightmost glyph of "مرحبا".
  Lay("مرحبا");
  EXPECT_EQ(ByX().back().codepoint, 0x0645u);
}

// A wrapped Arabic paragraph: the first words on the first line, each line read from the right
// edge, every line inside the box.
TEST_F(RealFonts, AWrappedArabicParagraphStartsEachLineAtTheRight) {
  style.alignment = TextAnchor::UpperRight;
  style.horizontalOverflow = HorizontalWrapMode::Wrap;
  layout.Build("مرحبا بك في المستوى 12 من العالم الأول. اقفز وبدّل لونك بين الأحمر والأزرق قبل أن تلمس سطحًا", style,
               Rect{0, 0, 300, 1000}, 1, *chain);
  ASSERT_GE(layout.lineCount(), 3);
  for (int i = 0; i < layout.lineCount(); ++i) EXPECT_LE(layout.lineWidth(i), 300.001f);
  // The rightmost glyph of the first line is meem, the first letter of the paragraph.
  const LaidOutGlyph* rightmost = nullptr;
  for (const LaidOutGlyph& g : layout.glyphs())
    if (g.line == 0 && (rightmost == nullptr || g.x1 > rightmost->x1)) rightmost = &g;
  ASSERT_NE(rightmost, nullptr);
  EXPECT_EQ(rightmost->codepoint, 0x0645u);
  EXPECT_NEAR(rightmost->x1, 300, 4);
}

// "السعر 42 دينار Level 3": price 42 dinar; digits and the Latin words read left to right inside
// the right-to-left line.
TEST_F(RealFonts, MixedArabicDigitsAndLatinReadCorrectly) {
  Lay("السعر 42 دينار Level 3");
  EXPECT_LT(XOf('4'), XOf('2'));
  EXPECT_LT(XOf('L'), XOf('v'));
  EXPECT_GT(XOf(0x0633), XOf('4'));  // "السعر" (first) right of the number
  EXPECT_LT(XOf(0x062F), XOf('4'));  // "دينار" (after the number) left of it
  EXPECT_LT(XOf('L'), XOf(0x062F));  // "Level 3" (last) leftmost
  // Letters from their script's font; the digits stay with the Arabic font before them, which has them.
  for (const LaidOutGlyph& g : layout.glyphs()) {
    const bool letter = (g.codepoint >= 'A' && g.codepoint <= 'Z') || (g.codepoint >= 'a' && g.codepoint <= 'z');
    const bool arabicLetter = g.codepoint >= 0x0600 && g.codepoint <= 0x06FF;
    if (letter || arabicLetter || g.codepoint == '4') {
      EXPECT_EQ(g.font, letter ? static_cast<GlyphSource*>(latin) : arabic) << std::hex << g.codepoint;
    }
  }
}

// "日本語のテキスト": every glyph from the CJK font (its own glyph ids), left to right.
TEST_F(RealFonts, JapaneseComesFromTheCjkFontLeftToRight) {
  const char32_t text[] = U"日本語のテキスト";
  Lay("日本語のテキスト");
  ASSERT_EQ(layout.glyphs().size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    const LaidOutGlyph& g = layout.glyphs()[i];
    EXPECT_EQ(g.codepoint, static_cast<uint32_t>(text[i]));
    EXPECT_EQ(g.font, cjk);
    EXPECT_EQ(g.glyph, cjk->GlyphIndex(g.codepoint));
    EXPECT_NE(g.glyph, 0u);
    if (i > 0) {
      EXPECT_GT(g.x0, layout.glyphs()[i - 1].x0);
    }
  }
  // Wrapped between characters: each line fits.
  style.horizontalOverflow = HorizontalWrapMode::Wrap;
  layout.Build("日本語のテキストを折り返します", style, Rect{0, 0, 100, 1000}, 1, *chain);
  EXPECT_GE(layout.lineCount(), 5);
  for (int i = 0; i < layout.lineCount(); ++i) EXPECT_LE(layout.lineWidth(i), 100.001f);
}

TEST_F(RealFonts, OneLineOfFourScriptsUsesThreeFontsAndAReplacement) {
  LogCapture capture;
  Lay("Hi Привет مرحبا 日本 \xF4\x8F\xBF\xBC");  // U+10FFFC: in no font
  int fromLatin = 0, fromArabic = 0, fromCjk = 0, replacement = 0;
  for (const LaidOutGlyph& g : layout.glyphs()) {
    fromLatin += g.font == latin;
    fromArabic += g.font == arabic;
    fromCjk += g.font == cjk;
    replacement += g.codepoint == 0xFFFD;
  }
  EXPECT_EQ(fromLatin, 2 + 6 + 1);  // "Hi", "Привет" and the replacement
  EXPECT_GE(fromArabic, 4);
  EXPECT_EQ(fromCjk, 2);
  EXPECT_EQ(replacement, 1);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Text: no font has the character U+10FFFC; it is drawn as U+FFFD"), 1);
  // Glyphs come grouped by font, so a text costs one batch per font it uses.
  int changes = 0;
  for (size_t i = 1; i < layout.glyphs().size(); ++i) changes += layout.glyphs()[i].font != layout.glyphs()[i - 1].font;
  EXPECT_EQ(changes, 2);
}

// The language picks a font's language forms: U+76F4 has a Japanese and a Chinese form in Noto
// Sans CJK.
TEST_F(RealFonts, TheShapingLanguagePicksTheFontsLanguageForms) {
  const auto glyphFor = [&](const char* language) {
    Font::SetLanguage(language);
    Lay("直");
    Font::SetLanguage("");
    return layout.glyphs().empty() ? 0u : layout.glyphs()[0].glyph;
  };
  const uint32_t japanese = glyphFor("ja"), chinese = glyphFor("zh-Hans");
  EXPECT_EQ(japanese, cjk->GlyphIndex(0x76F4));
  EXPECT_NE(chinese, japanese);
  EXPECT_NE(chinese, 0u);
  // A text already laid out is shaped again after the language changed.
  layout.Update("直", style, Rect{0, 0, 200, 100}, 1, *chain);
  const uint32_t shapes = layout.shapeCount();
  Font::SetLanguage("zh-Hans");
  layout.Update("直", style, Rect{0, 0, 200, 100}, 1, *chain);
  EXPECT_EQ(layout.shapeCount(), shapes + 1);
  EXPECT_EQ(layout.glyphs()[0].glyph, chinese);
  Font::SetLanguage("");
}

// Text from data can be anything: odd inputs and random bytes lay out without a crash (the
// sanitizers watch), every glyph inside the atlas of its font.
TEST_F(RealFonts, OddAndRandomTextNeverBreaksTheLayout) {
  const char* odd[] = {
      "", " ", "   \n  \n", "\n\n\n", "\u0301\u0301", "\u202B\u202Babc", "\u202E\u2067x\u2069", "ل\u200D", "\uFEFF",
      "<size=999999>x</size>", "<b><b><b>", "</color></b></size>", "\xF4\x90\x80\x80", "\xC0\x80", "a\tb\rc",
      "ﷺ ﷽", "𠀀𠀁 𩸽", "ﾊﾝｶｸ ｶﾀｶﾅ", "A\u0308\u0301\u0323", "1\u2066\u2067\u2068\u2069\u200E\u200F2",
  };
  struct Box {
    Rect rect;
    HorizontalWrapMode wrap;
    VerticalWrapMode truncate;
    bool bestFit;
    float lineSpacing;
  } boxes[] = {
      {{0, 0, 300, 100}, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, false, 1},
      {{0, 0, 0, 0}, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, true, 1},
      {{10, 10, -50, -50}, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, true, -2},
      {{0, 0, 1, 1000}, HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, false, std::nanf("")},
  };
  const auto check = [&](std::string_view text) {
    for (const Box& b : boxes) {
      style.horizontalOverflow = b.wrap;
      style.verticalOverflow = b.truncate;
      style.bestFit = b.bestFit;
      style.lineSpacing = b.lineSpacing;
      layout.Build(text, style, b.rect, 1, *chain);
      layout.PreferredWidth(text, style, *chain);
      for (const LaidOutGlyph& g : layout.glyphs()) {
        ASSERT_NE(g.font, nullptr);
        EXPECT_LE(g.u1, g.font->atlas()->width());
        EXPECT_LE(g.v1, g.font->atlas()->height());
        EXPECT_TRUE(std::isfinite(g.x0) && std::isfinite(g.y0));
      }
    }
  };
  for (const char* text : odd) check(text);
  uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  // Random bytes, weighted towards UTF-8 lead bytes, tags and the scripts we draw.
  const char* pieces[] = {"<b>", "</b>", "<size=40>", "</size>", "<color=#FF0000>", "</color>", " ", "\n",
                          "مرحبا", "日本", "Привет", "AV", "42", "\u200F", "\u202B", "\u202C", "(", ")"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int n = static_cast<int>(next() % 40);
    for (int i = 0; i < n; ++i) {
      if (next() % 3 == 0) text.push_back(static_cast<char>(next() >> 24));
      else text += pieces[next() % std::size(pieces)];
    }
    check(text);
  }
}

// The font list's errors name the file, the field and the package to install.
TEST(FontList, MissingFontsAndBadEntriesAreReportedClearly) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "fonts");
  std::ofstream(folder / "fonts" / "fonts.json") << R"({
    "folders": ["/usr/share/fonts/truetype/dejavu"],
    "fallback": [
      {"font": "NoSuchFont-Regular", "scripts": ["Arab"], "package": "fonts-no-such"},
      {"scripts": ["Hani"]},
      {"font": "DejaVuSans", "scripts": ["Latin"]}
    ]})";
  const std::string root = Resources::Root();
  Resources::SetRoot(folder.Path().string());
  FontChain::Reload();
  LogCapture capture;
  FontChain* chain = FontChain::For("DejaVuSans");
  Resources::SetRoot(root);
  FontChain::Reload();
  if (Font::FindFile("DejaVuSans").empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error,
                          "Font: the fallback font 'NoSuchFont-Regular' of " + std::string(folder.Path().filename()) +
                              "/fonts/fonts.json is missing: install the Debian package fonts-no-such; its "
                              "characters fall through to the next font"),
            1)
      << ::testing::PrintToString(capture.entries().size());
  EXPECT_EQ(capture.Count(LogLevel::Error), 3);  // and the entry without a font, and the bad script code
}

// A content folder without a font list (a test's, a mod's) uses the built-in one, the same as
// the shipped list: fallback still works and nothing is reported as wrong.
TEST(FontList, AContentFolderWithoutAListUsesTheBuiltInOne) {
  TempFolder folder;
  const std::string root = Resources::Root();
  Resources::SetRoot(folder.Path().string());
  FontChain::Reload();
  LogCapture capture;
  FontChain* chain = FontChain::For("DejaVuSans");
  TextLayout layout;
  if (chain != nullptr) layout.Build("مرحبا 日本", TextStyle{}, Rect{0, 0, 1000, 100}, 1, *chain);
  Resources::SetRoot(root);
  FontChain::Reload();
  if (chain == nullptr || Font::FindFile("NotoSansArabic-Regular").empty() || Font::FindFile("NotoSansCJK-Regular").empty())
    GTEST_SKIP() << "the fonts of scripts/install-deps are not installed";
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
  bool arabic = false, cjk = false;
  for (const LaidOutGlyph& g : layout.glyphs()) {
    arabic = arabic || g.font == Font::Find("NotoSansArabic-Regular");
    cjk = cjk || g.font == Font::Find("NotoSansCJK-Regular");
  }
  EXPECT_TRUE(arabic);
  EXPECT_TRUE(cjk);
}

}  // namespace
