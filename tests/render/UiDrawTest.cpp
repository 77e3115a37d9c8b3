// The interface pass on the offscreen driver: a half-filled image and a text drawn over the
// cameras, a screen overlay drawn over both, and the draw calls they cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTexture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
};

class UiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowConfig config;
    config.offscreen = true;
    config.width = 320;
    config.height = 180;
    config.vsync = false;
    std::string error;
    if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->referenceWidth = 320;
    canvas->referenceHeight = 180;
    _root = root;
  }
  void TearDown() override { Window::Close(); }

  GameObject* Element(const char* name, Vector2 offsetMin, Vector2 offsetMax) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&_root->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetOffsets(offsetMin, offsetMax);
    return go;
  }
  // Pixel at (x, y) in canvas units, y up from the bottom-left corner.
  Pixel At(int x, int y) const {
    const int w = Renderer::framebufferWidth(), h = Renderer::framebufferHeight();
    const size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return {_rgba[i], _rgba[i + 1], _rgba[i + 2]};
  }
  void Draw() {
    _engine.Step(2);
    ASSERT_TRUE(Renderer::ReadPixels(_rgba));
    ASSERT_EQ(Renderer::framebufferWidth(), 320);
  }

  HeadlessEngine _engine;
  GameObject* _root = nullptr;
  std::vector<uint8_t> _rgba;
};

TEST_F(UiDraw, AFilledImageAndATextAppearOverTheWorldAndUnderTheOverlay) {
  // A red bar over the bottom half of the screen, filled half way from the left.
  auto* bar = Element("Bar", {0, 0}, {320, 90})->AddComponent<UIImage>();
  bar->color = Color{1, 0, 0, 1};
  bar->fillMethod = ImageFillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  // White text in the top half, left aligned into the left quarter.
  auto* text = Element("Clock", {0, 90}, {160, 180})->AddComponent<UIText>();
  text->text = "88";
  text->fontSize = 60;
  text->alignment = TextAnchor::MiddleLeft;

  Draw();
  Pixel p = At(40, 45);
  EXPECT_GT(p.r, 240);
  EXPECT_LT(p.g + p.b, 10);
  p = At(240, 45);  // past the fill
  EXPECT_LT(p.r + p.g + p.b, 10);
  // Some white in the text's box, none to the right of the two digits.
  int white = 0, stray = 0;
  for (int y = 90; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const Pixel q = At(x, y);
      const bool lit = q.r > 200 && q.g > 200 && q.b > 200;
      if (lit && x < 80) ++white;
      if (q.r + q.g + q.b > 30 && x >= 80) ++stray;
    }
  EXPECT_GT(white, 200);
  EXPECT_EQ(stray, 0);
  const int uiCalls = UiRenderer::Instance().drawCalls();
  EXPECT_EQ(uiCalls, 2);  // the bar, then the text from the font atlas
  EXPECT_EQ(UiRenderer::Instance().triangles(), 2 + 2 * 2);

  // A half-dark overlay covers the interface too.
  GameObject::Create("Fade")->AddComponent<ScreenOverlay>()->color = Color{0, 0, 0, 0.5f};
  Draw();
  p = At(40, 45);
  EXPECT_GT(p.r, 110);
  EXPECT_LT(p.r, 145);
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), uiCalls + 1);
}

TEST_F(UiDraw, GroupAlphaAndRadialFillBlendOverTheBackground) {
  GameObject* panel = Element("Panel", {0, 0}, {180, 180});
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* disc = panel->AddComponent<UIImage>();
  disc->color = Color{0, 1, 0, 1};
  disc->fillMethod = ImageFillMethod::Radial360;
  disc->fillAmount = 0.25f;  // the top-right quarter only
  Draw();
  const Pixel filled = At(135, 135), empty = At(45, 135), below = At(135, 45);
  EXPECT_GT(filled.g, 110);
  EXPECT_LT(filled.g, 145);
  EXPECT_LT(empty.g, 10);
  EXPECT_LT(below.g, 10);
}

// Glyphs added to the atlas in a later frame reach the GPU too (only the changed rows go up).
TEST_F(UiDraw, GlyphsAddedLaterAppear) {
  auto* text = Element("Label", {0, 0}, {320, 180})->AddComponent<UIText>();
  text->text = "I";
  text->fontSize = 80;
  text->alignment = TextAnchor::MiddleLeft;
  Draw();
  const auto litRight = [&] {
    int lit = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 100; x < 320; ++x) lit += At(x, y).g > 200;
    return lit;
  };
  EXPECT_EQ(litRight(), 0);
  text->SetText("I  WM@");
  Draw();
  EXPECT_GT(litRight(), 500);
}

// A texture from the content folder keeps its top row at the top of the element; an unknown one
// logs once and draws the plain colour.
TEST_F(UiDraw, TexturesShowUprightAndMissingOnesDrawPlainColour) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "textures");
  const std::vector<uint8_t> redOverBlue = {255, 0, 0, 255, 0, 0, 255, 255};  // 1 x 2, top row first
  std::string error;
  ASSERT_TRUE(Renderer::WritePng((folder / "textures" / "Stripes.png").string(), 1, 2, redOverBlue, error)) << error;
  const std::string previousRoot = Resources::Root();
  Resources::SetRoot(folder.Path().string());
  UiTexture::UnloadAll();

  auto* striped = Element("Striped", {0, 0}, {160, 180})->AddComponent<UIImage>();
  striped->texture = "Stripes";
  auto* missing = Element("Missing", {160, 0}, {320, 180})->AddComponent<UIImage>();
  missing->texture = "NoSuchTexture";
  missing->color = Color{0, 1, 0, 1};
  LogCapture capture;
  Draw();
  _engine.Step();
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  const Pixel top = At(80, 170), bottom = At(80, 10), plain = At(240, 90);
  EXPECT_GT(top.r, 200);
  EXPECT_LT(top.b, 50);
  EXPECT_GT(bottom.b, 200);
  EXPECT_LT(bottom.r, 50);
  EXPECT_GT(plain.g, 240);
  EXPECT_LT(plain.r + plain.b, 10);

  Resources::SetRoot(previousRoot);
  UiTexture::UnloadAll();
}

}  // namespace
