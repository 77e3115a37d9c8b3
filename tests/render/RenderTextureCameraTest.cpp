#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/effects/RenderTextureCamera.h"

using namespace engine;

// The camera's texture is cleared by its clear mode before each draw: colour for sky box, solid
// colour and depth only (a plain camera keeps its colour in depth-only mode), nothing for Nothing.
TEST(RenderTextureCamera, ClearsItsTextureByTheClearMode) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 32;
  config.height = 32;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;

  auto texture = std::make_shared<RenderTexture>(16, 16, 16);
  GameObject* go = GameObject::Create("Texture Camera");
  Camera* camera = go->AddComponent<Camera>();
  auto* rtc = go->AddComponent<RenderTextureCamera>();
  rtc->SetTargetTexture(texture);
  EXPECT_EQ(rtc->TheCamera(), camera);
  EXPECT_EQ(camera->targetTexture, texture);

  // Frame 1 fills the texture with green; each case then draws one frame with a red background.
  struct Case {
    const char* what;
    CameraClearFlags flags;
    bool becomesRed;
  };
  const Case cases[] = {
      {"sky box", CameraClearFlags::Skybox, true},
      {"solid colour", CameraClearFlags::SolidColor, true},
      {"depth only", CameraClearFlags::Depth, true},
      {"nothing", CameraClearFlags::Nothing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0, 1, 0, 1};
    engine.Step(1);
    camera->clearFlags = c.flags;
    camera->backgroundColor = Color{1, 0, 0, 1};
    engine.Step(1);
    Graphics::Blit(texture.get(), nullptr);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Renderer::ReadPixels(rgba));
    const size_t centre = (16 * 32 + 16) * 4;
    if (c.becomesRed) {
      EXPECT_GT(rgba[centre], 200);
      EXPECT_LT(rgba[centre + 1], 40);
    } else {
      EXPECT_LT(rgba[centre], 40);
      EXPECT_GT(rgba[centre + 1], 200);
    }
  }
  Window::Close();
}
