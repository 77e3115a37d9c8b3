#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

// A camera at the origin looking along +z with a 60° vertical view: the top row looks 30° up, the
// middle row at the horizon, the bottom row 30° down. The sky: red horizon, blue zenith, green
// ground, linear, no sun, so each row's colour is known.
struct SkyWorld {
  HeadlessEngine engine;
  bool ok = false;
  std::string error;
  Camera* cam = nullptr;
  std::vector<uint8_t> rgba;

  SkyWorld() {
    WindowConfig config;
    config.offscreen = true;
    config.width = 96;
    config.height = 96;
    ok = Window::Open(config, error);
    if (!ok) return;
    GameObject* go = GameObject::Create("Camera");
    cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->backgroundColor = Color{1, 1, 0, 1};
    auto sky = std::make_shared<Material>("sky");
    sky->SetColor("_HorizonColor", Color{1, 0, 0, 1});
    sky->SetColor("_ZenithColor", Color{0, 0, 1, 1});
    sky->SetColor("_GroundColor", Color{0, 1, 0, 1});
    sky->SetFloat("_HorizonSharpness", 1);
    sky->SetFloat("_SunSize", 0);
    RenderSettings::SetSkybox(sky);
  }
  ~SkyWorld() {
    RenderSettings::SetSkybox(nullptr);
    if (ok) Window::Close();
  }
  void Draw() {
    engine.Step(1);
    ASSERT_TRUE(Renderer::ReadPixels(rgba));
  }
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * Renderer::framebufferWidth() + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  Rgb Top() const { return At(48, 0); }
  Rgb Middle() const { return At(48, 48); }
  Rgb Bottom() const { return At(48, 95); }
};

}  // namespace

TEST(SkyRenderer, GradientFollowsTheViewDirection) {
  SkyWorld w;
  if (!w.ok) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  w.Draw();
  // 30° up: sin 30° = 0.5 of the way from the horizon to the zenith.
  EXPECT_NEAR(w.Top().r, 128, 12);
  EXPECT_NEAR(w.Top().b, 128, 12);
  EXPECT_LT(w.Top().g, 10);
  EXPECT_GT(w.Middle().r, 230);  // the horizon
  EXPECT_LT(w.Middle().b, 20);
  EXPECT_GT(w.Bottom().g, 230);  // below the horizon: the ground colour
  EXPECT_LT(w.Bottom().r, 20);
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), 1);

  // Upside down (rolled half a turn about the view axis): the ground is at the top of the picture.
  w.cam->transform().SetLocalEulerAngles({0, 0, 180});
  w.Draw();
  EXPECT_GT(w.Top().g, 230);
  EXPECT_NEAR(w.Bottom().b, 128, 12);

  // Looking straight up: the zenith fills the middle of the picture.
  w.cam->transform().SetLocalEulerAngles({-90, 0, 0});
  w.Draw();
  EXPECT_GT(w.Middle().b, 230);
  EXPECT_LT(w.Middle().r, 20);
}

TEST(SkyRenderer, WithoutASkyOrTheSkyboxFlagTheCameraClearsToItsColour) {
  SkyWorld w;
  if (!w.ok) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  w.cam->clearFlags = CameraClearFlags::SolidColor;
  w.Draw();
  EXPECT_GT(w.Top().r, 250);
  EXPECT_GT(w.Top().g, 250);
  EXPECT_LT(w.Top().b, 5);
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), 0);

  w.cam->clearFlags = CameraClearFlags::Skybox;
  RenderSettings::SetSkybox(nullptr);
  w.Draw();
  EXPECT_GT(w.Middle().g, 250);  // yellow background, not the red horizon
  EXPECT_LT(w.Middle().b, 5);
}
