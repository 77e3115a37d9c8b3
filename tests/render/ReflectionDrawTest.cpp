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
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/effects/ReflectionPlane.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

// The pixel at a viewport point; the point must be on screen.
Rgb At(const std::vector<uint8_t>& rgba, Vector3 viewport) {
  const int w = Renderer::framebufferWidth(), h = Renderer::framebufferHeight();
  const int x = static_cast<int>(viewport.x * static_cast<float>(w));
  const int y = static_cast<int>((1.0f - viewport.y) * static_cast<float>(h));  // rows run top down
  EXPECT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << "off screen: " << viewport.x << ", " << viewport.y;
  if (x < 0 || x >= w || y < 0 || y >= h) return {-1, -1, -1};
  const size_t i = (static_cast<size_t>(y) * w + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace

// A red box above a mirror-like water plane, on black: the water shows red where the camera looks
// at the box's mirror image, and stays dark where the mirror shows only the background.
TEST(ReflectionDraw, WaterShowsTheMirroredBox) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 240;
  config.height = 180;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;

  GameObject* camObject = GameObject::Create("Camera");
  camObject->tag = "MainCamera";
  Camera* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color{0, 0, 0, 1};
  cam->fieldOfView = 50;
  camObject->transform().SetPosition({0, 1.5f, -6});
  camObject->transform().SetEulerAngles({15, 0, 0});

  GameObject* boxObject = GameObject::Create("Box");
  boxObject->transform().SetPosition({-0.6f, 1.2f, 2});
  auto* box = boxObject->AddComponent<MeshRenderer>();
  box->mesh = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
  box->material = std::make_shared<Material>("lit");
  box->material->SetColor("_Color", Color{0.95f, 0.1f, 0.1f, 1});
  box->material->SetFloat("_Emission", 0.6f);

  GameObject* water = GameObject::Create("Water");
  water->layer = ReflectionPlane::kNeverReflectedLayer;
  water->transform().SetPosition({0, 0, 10});
  water->transform().SetEulerAngles({90, 0, 0});
  auto* surface = water->AddComponent<MeshRenderer>();
  surface->mesh = std::make_shared<Mesh>(Mesh::Quad({60, 40}));
  surface->material = std::make_shared<Material>("water");
  surface->material->SetColor("_DeepColor", Color{0, 0, 0, 1});
  surface->material->SetColor("_TintColor", Color{1, 1, 1, 1});
  surface->material->SetFloat("_Distortion", 0);
  surface->material->SetFloat("_WaveScale", 1);
  auto* plane = water->AddComponent<ReflectionPlane>();
  plane->_renderer = Ref<MeshRenderer>(surface);

  engine.Step(2);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Renderer::ReadPixels(rgba));
  ASSERT_EQ(plane->reflectionCameraCount(), 1);
  ASSERT_NE(plane->reflectionTexture(), nullptr);
  EXPECT_TRUE(plane->reflectionTexture()->IsCreated());

  const Rgb direct = At(rgba, cam->WorldToViewportPoint({-0.6f, 1.2f, 2}));
  EXPECT_GT(direct.r, 150);
  EXPECT_LT(direct.g, 80);
  // The box's centre mirrored about the surface (lifted by the clip offset 0.07).
  const Rgb mirrored = At(rgba, cam->WorldToViewportPoint({-0.6f, -1.06f, 2}));
  EXPECT_GT(mirrored.r, 45) << "mirror image " << mirrored.r << "," << mirrored.g << "," << mirrored.b;
  EXPECT_GT(mirrored.r, mirrored.g + 30);
  EXPECT_GT(mirrored.r, mirrored.b + 30);
  // Beside it the mirror shows the black background over black deep water.
  const Rgb beside = At(rgba, cam->WorldToViewportPoint({2.5f, -1.06f, 2}));
  EXPECT_LT(beside.r, 30);
  // Not mirrored the other way round: nothing red in the sky above the box.
  const Rgb above = At(rgba, cam->WorldToViewportPoint({-0.6f, 2.3f, 2}));
  EXPECT_LT(above.r, 30);

  // Steady frames: the texture and the companion are kept, nothing new is made.
  const int created = RenderTexture::createdCount();
  engine.Step(5);
  EXPECT_EQ(RenderTexture::createdCount(), created);
  EXPECT_EQ(plane->reflectionCameraCount(), 1);
  Window::Close();
}
