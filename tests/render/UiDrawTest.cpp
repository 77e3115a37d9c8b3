// The interface pass on the offscreen driver: a half-filled image and a text drawn over the
// cameras, a screen overlay drawn over both, and the draw calls they cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Ui.h"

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

}  // namespace
