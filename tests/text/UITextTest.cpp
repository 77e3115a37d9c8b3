// Text elements: measuring with the element's own settings (what truncating a name to its box
// relies on), scene fields, drawing several fonts in one text, and frames that allocate nothing
// once a screen's texts are shown.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "support/CountingNew.h"

using namespace engine;

namespace {

class UITextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FontChain::For("DejaVuSans") == nullptr) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    canvas = GameObject::Create("Canvas");
    auto* c = canvas->AddComponent<Canvas>();
    c->referenceWidth = 1280;
    c->referenceHeight = 720;
  }
  UIText* Text(const char* name, Vector2 min, Vector2 max, std::string_view value) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&canvas->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetOffsets(min, max);
    auto* text = go->AddComponent<UIText>();
    text->SetText(value);
    return text;
  }
  static bool HasFont(const char* name) { return !Font::FindFile(name).empty(); }

  HeadlessEngine engine;
  GameObject* canvas = nullptr;
};

// The line of a leaderboard name, shortened a character at a time with "..." until its preferred
// width fits the box.
std::string Truncated(UIText& box, float boxWidth, const std::string& prefix, int rank, std::string name,
                      const std::string& suffix) {
  std::string line = prefix + std::to_string(rank) + " - " + name + suffix;
  while (box.PreferredWidthOf(line) > boxWidth && name.size() > 1) {
    name.pop_back();
    line = prefix + std::to_string(rank) + " - " + name + "..." + suffix;
  }
  return line;
}

TEST_F(UITextTest, PreferredWidthUsesTheElementsOwnFontSizeAndStyle) {
  UIText* text = Text("Name", {0, 0}, {200, 40}, "Player");
  text->fontSize = 20;
  const float plain = text->preferredWidth();
  EXPECT_GT(plain, 20 * 2.5f);
  EXPECT_LT(plain, 20 * 4.0f);
  // The element's settings count: twice the size, twice the width; bold is wider; the tags of
  // rich text take no room, and count as characters without it.
  text->fontSize = 40;
  EXPECT_NEAR(text->preferredWidth(), plain * 2, 0.01f);
  text->fontSize = 20;
  EXPECT_GT(text->PreferredWidthOf("<b>Player</b>"), plain + 1);
  EXPECT_NEAR(text->PreferredWidthOf("<color=#D49911FF>Player</color>"), plain, 0.01f);
  text->richText = false;
  EXPECT_GT(text->PreferredWidthOf("<color=#D49911FF>Player</color>"), plain * 3);
  text->richText = true;
  // Measuring another text leaves the element's own layout alone; lines are its widest.
  EXPECT_NEAR(text->preferredWidth(), plain, 0.01f);
  EXPECT_NEAR(text->PreferredWidthOf("Player\nab"), plain, 0.01f);
  // A font that is missing measures nothing.
  text->font = "NoSuchFontAtAll";
  EXPECT_EQ(text->preferredWidth(), 0);
}

TEST_F(UITextTest, TruncatedNamesFitTheirBoxWithTheElementsSettings) {
  UIText* box = Text("Names", {0, 0}, {220, 40}, "");
  box->fontSize = 24;
  const std::string line =
      Truncated(*box, 220, "<color=#D49911FF>", 5, "AVeryLongPlayerNameIndeed", "</color>");
  EXPECT_LE(box->PreferredWidthOf(line), 220);
  EXPECT_NE(line.find("...</color>"), std::string::npos);
  // One more character would not have fitted.
  const size_t dots = line.find("...");
  const std::string name = line.substr(line.find(" - ") + 3, dots - line.find(" - ") - 3);
  const std::string longer = "<color=#D49911FF>5 - " + std::string("AVeryLongPlayerNameIndeed").substr(0, name.size() + 1) +
                             "...</color>";
  EXPECT_GT(box->PreferredWidthOf(longer), 220);
  // A short name is left as it is; a name that never fits ends as its first character.
  EXPECT_EQ(Truncated(*box, 220, "", 1, "Ann", ""), "1 - Ann");
  EXPECT_EQ(Truncated(*box, 10, "", 1, "Ann", ""), "1 - A...");
  // Arabic and Japanese names measure with their fallback fonts.
  if (HasFont("NotoSansArabic-Regular") && HasFont("NotoSansCJK-Regular")) {
    EXPECT_GT(box->PreferredWidthOf("لاعب"), 24 * 1.0f);
    EXPECT_NEAR(box->PreferredWidthOf("日本"), 48, 0.5f);  // CJK ideographs are one em wide
  }
}

TEST_F(UITextTest, PreferredHeightWrapsAtTheGivenWidth) {
  UIText* text = Text("Body", {0, 0}, {200, 200}, "one two three four five six");
  text->fontSize = 20;
  const float one = text->preferredHeight(10000);
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  const float wrapped = text->preferredHeight(60);
  EXPECT_GT(wrapped, one * 3);
  text->lineSpacing = 2;
  EXPECT_GT(text->preferredHeight(60), wrapped * 1.5f);
}

TEST_F(UITextTest, SceneFieldsSetWrapBestFitAndSpacing) {
  UIText* text = Text("Body", {0, 0}, {100, 50}, "x");
  struct Case {
    const char* field;
    Json value;
  } cases[] = {
      {"horizontalOverflow", "Wrap"}, {"verticalOverflow", "Truncate"}, {"lineSpacing", 1.25},
      {"resizeTextForBestFit", true}, {"resizeTextMinSize", 12},        {"resizeTextMaxSize", 30},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(SetField(*text, c.field, c.value, &error)) << c.field << ": " << error;
  }
  EXPECT_EQ(text->horizontalOverflow, HorizontalWrapMode::Wrap);
  EXPECT_EQ(text->verticalOverflow, VerticalWrapMode::Truncate);
  EXPECT_FLOAT_EQ(text->lineSpacing, 1.25f);
  EXPECT_TRUE(text->resizeTextForBestFit);
  EXPECT_EQ(text->resizeTextMinSize, 12);
  EXPECT_EQ(text->resizeTextMaxSize, 30);
  std::string error;
  EXPECT_FALSE(SetField(*text, "horizontalOverflow", Json("Sideways"), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(UITextTest, ATextOfSeveralFontsDrawsOneBatchPerFont) {
  if (!HasFont("NotoSansCJK-Regular")) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  Text("Mixed", {0, 0}, {600, 100}, "Start 日本 go");
  UiDrawList list;
  list.Build(1280, 720);
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].texture, Font::Find("DejaVuSans")->atlas());
  EXPECT_EQ(list.batches()[0].vertexCount, 7 * 6);
  EXPECT_EQ(list.batches()[1].texture, Font::Find("NotoSansCJK-Regular")->atlas());
  EXPECT_EQ(list.batches()[1].vertexCount, 2 * 6);
}

// A copied element (a prefab instance, a cloned card) lays itself out on its own.
TEST_F(UITextTest, ACopyKeepsTheSettingsButNotTheLayout) {
  UIText* text = Text("Card", {0, 0}, {300, 100}, "Level 1");
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  text->lineSpacing = 1.5f;
  UiDrawList list;
  list.Build(1280, 720);
  ASSERT_FALSE(text->layout().glyphs().empty());
  UIText* other = Object::Instantiate(*text, &canvas->transform());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->horizontalOverflow, HorizontalWrapMode::Wrap);
  EXPECT_FLOAT_EQ(other->lineSpacing, 1.5f);
  EXPECT_EQ(other->layout().shapeCount(), 0u);
  other->SetText("Level 22");
  list.Build(1280, 720);
  EXPECT_EQ(other->layout().glyphs().size(), 7u);
  EXPECT_EQ(text->layout().glyphs().size(), 6u);
}

// Once a screen's texts have been drawn, frames allocate nothing: not when a clock changes every
// other frame, not when a text moves or fades, not for Arabic and Japanese paragraphs.
TEST_F(UITextTest, SteadyFramesAllocateNothing) {
  UIText* clock = Text("Clock", {0, 600}, {300, 700}, "00.00");
  clock->text.reserve(16);
  UIText* arabic = Text("Arabic", {0, 300}, {600, 500}, "مرحبا بالعالم، هذه فقرة طويلة تلتف على عدة أسطر 42");
  arabic->horizontalOverflow = HorizontalWrapMode::Wrap;
  UIText* japanese = Text("Japanese", {600, 300}, {1200, 500}, "日本語の段落は文字の間で折り返されます。");
  japanese->horizontalOverflow = HorizontalWrapMode::Wrap;
  japanese->resizeTextForBestFit = true;
  UIText* fading = Text("Fading", {0, 0}, {600, 100}, "<b>Level</b> <color=#FF3390>complete</color>");
  UiDrawList list;
  char buffer[16];
  int frame = 0;
  const auto step = [&] {
    ++frame;
    if (frame % 2 == 0) {
      std::snprintf(buffer, sizeof buffer, "%02d.%02d", (frame / 60) % 100, frame % 100);
      clock->SetText(buffer);
    }
    fading->color.a = static_cast<float>(frame % 50) / 50.0f + 0.02f;
    fading->GetComponent<RectTransform>()->SetOffsets({static_cast<float>(frame % 7), 0},
                                                      {600 + static_cast<float>(frame % 7), 100});
    list.Build(1280, 720);
  };
  for (int i = 0; i < 250; ++i) step();  // every digit rasterised, buffers grown
  const long before = testsupport::g_allocations.load();
  for (int i = 0; i < 200; ++i) step();
  EXPECT_EQ(testsupport::g_allocations.load() - before, 0);
  EXPECT_GT(list.triangleCount(), 100);
  // The unchanged paragraphs were shaped once.
  EXPECT_EQ(arabic->layout().shapeCount(), 1u);
  EXPECT_EQ(japanese->layout().arrangeCount(), 1u);
}

// The shipped sample of every script: every character has a glyph of its own (no missing-glyph
// box, no replacement mark) and nothing is reported while it is drawn.
TEST(TextShowcase, EveryCharacterOfTheSampleSceneHasAGlyph) {
  if (Font::FindFile("NotoSansArabic-Regular").empty() || Font::FindFile("NotoSansCJK-Regular").empty())
    GTEST_SKIP() << "the fonts of scripts/install-deps are not installed";
  HeadlessEngine engine;
  LogCapture capture;
  ASSERT_TRUE(SceneManager::LoadScene("TextShowcase"));
  engine.Step(1);
  UiDrawList list;
  list.Build(1280, 720);
  std::vector<UIText*> texts;
  Object::FindObjectsOfType(texts);
  ASSERT_GE(texts.size(), 10u);
  int glyphs = 0;
  for (UIText* text : texts) {
    for (const LaidOutGlyph& g : text->layout().glyphs()) {
      EXPECT_NE(g.glyph, 0u) << text->gameObject().name << " U+" << std::hex << g.codepoint;
      EXPECT_NE(g.codepoint, 0xFFFDu) << text->gameObject().name;
      ++glyphs;
    }
    // Wrapped paragraphs stay inside their boxes.
    if (text->horizontalOverflow == HorizontalWrapMode::Wrap)
      for (int i = 0; i < text->layout().lineCount(); ++i) {
        Rect rect;
        ASSERT_TRUE(RectTransform::CanvasRect(text->gameObject(), 1280, 720, rect));
        EXPECT_LE(text->layout().lineWidth(i), rect.width + 1e-3f) << text->gameObject().name;
      }
  }
  EXPECT_GT(glyphs, 300);
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

}  // namespace
