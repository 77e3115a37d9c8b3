// A projector looking down on a lit floor darkens a soft ellipse under it, only inside its reach
// and never on the layers it ignores.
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
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"

using namespace engine;

TEST(ProjectorDraw, BlobShadowDarkensTheFloorUnderIt) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 160;
  config.height = 120;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;

  // Camera above, looking straight down at a wide floor.
  GameObject* camObject = GameObject::Create("Camera");
  camObject->AddComponent<Camera>()->backgroundColor = Color{0, 0, 0, 1};
  camObject->transform().SetPosition({0, 5, 0});
  camObject->transform().SetRotation(Quaternion::Euler(90, 0, 0));
  GameObject* floor = GameObject::Create("Floor");
  auto* r = floor->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>(Mesh::Box({10, 1, 10}));
  r->material = std::make_shared<Material>("lit");
  r->material->SetColor("_Color", Color{0.9f, 0.9f, 0.9f, 1});
  floor->transform().SetPosition({0, -0.5f, 0});

  GameObject* shadowObject = GameObject::Create("Shadow");
  shadowObject->transform().SetPosition({0, 1, 0});
  shadowObject->transform().SetRotation(Quaternion::Euler(90, 0, 0));
  auto* projector = shadowObject->AddComponent<Projector>();
  projector->orthographicSize = 1;
  projector->aspectRatio = 1;
  projector->nearClipPlane = 0;
  projector->farClipPlane = 1.1f;  // just past the floor's top
  projector->color = Color{0, 0, 0, 0.8f};
  projector->softness = 0.3f;

  auto centre = [&] {
    engine.Step(1);
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(Renderer::ReadPixels(rgba));
    const int w = Renderer::framebufferWidth(), h = Renderer::framebufferHeight();
    const size_t i = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    return rgba[i] + rgba[i + 1] + rgba[i + 2];
  };
  const int shaded = centre();
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), 2);  // the floor and its shadow
  projector->farClipPlane = 0.8f;  // stops short of the floor
  const int unreached = centre();
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), 1);
  projector->farClipPlane = 1.1f;
  projector->ignoreLayers = 1 << 3;
  floor->layer = 3;
  const int ignored = centre();
  EXPECT_LT(shaded * 2, unreached);
  EXPECT_EQ(ignored, unreached);
  Window::Close();
}
