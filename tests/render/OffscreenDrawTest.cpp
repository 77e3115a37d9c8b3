/*
 * Renders a minimal scene from end to end and judges it by the pixels read back. The window has to
 * be open before the scene is drawn, and the frames have to be stepped before the read; the
 * renderer's visibility and draw call counters are then compared with what the picture shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct Pixel {
  int r, g, b;
};

// Picks one pixel out of rows of four-byte RGBA, leaving out alpha. At width 160, pixel (80, 60)
// starts at (60 * 160 + 80) * 4 = 38720. There is no range check.
Pixel At(const std::vector<uint8_t>& rgba, int w, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * w + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace

// Draws one red box in front of a camera on the offscreen driver and reads the picture back: the
// centre is the box's red, the corners the camera's background.
TEST(OffscreenDraw, BoxInFrontOfTheCameraShowsItsColour) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 160;
  config.height = 120;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;

  GameObject* camObject = GameObject::Create("Camera");
  camObject->tag = "MainCamera";
  Camera* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color{0, 0, 0, 1};
  camObject->transform().SetPosition({0, 0, -5});

  GameObject* boxObject = GameObject::Create("Box");
  auto* renderer = boxObject->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(Mesh::Box({2, 2, 2}));
  renderer->material = std::make_shared<Material>("lit");
  renderer->material->SetColor("_Color", Color{0.9f, 0.1f, 0.1f, 1});

  engine.Step(2);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Renderer::ReadPixels(rgba));
  const int w = Renderer::framebufferWidth(), h = Renderer::framebufferHeight();
  // 160 * 120 * 4 = 76800 bytes. Checked with ASSERT because the lookups below index the buffer on
  // the strength of it.
  ASSERT_EQ(rgba.size(), static_cast<size_t>(w * h * 4));
  const Pixel centre = At(rgba, w, w / 2, h / 2);
  // Loose bounds, as lighting changes the brightness of the 0.9 red but should leave it far above
  // green and blue.
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, 60);
  EXPECT_LT(centre.b, 60);
  const Pixel corner = At(rgba, w, 2, 2);
  EXPECT_LT(corner.r + corner.g + corner.b, 10);
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_GE(Renderer::Instance().drawCallsLastFrame(), 1);
  Window::Close();
}
