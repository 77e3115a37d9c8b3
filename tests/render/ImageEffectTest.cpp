/*
 * Runs image effects on a real offscreen picture and checks both how the chain hands pictures on
 * and what ends up on the screen. GlWorld opens the window and sets up a camera facing a red box;
 * a test adds effects to the camera, steps the engine and then reads recorded calls, pixels or
 * render texture counters. RecordingEffect copies its source on, so the chain stays intact while
 * being observed. A test has to look at GlWorld's open flag before it touches the scene, since the
 * pointers stay null when no window could be opened.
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
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/effects/DitheringPostProcess.h"
#include "game/effects/MainEffectKawase.h"

using namespace engine;

namespace {

// Records what it was handed and passes the picture on unchanged.
class RecordingEffect : public ImageEffect {
 public:
  // One call as the effect saw it. The pointers serve to compare neighbours in the chain; the size
  // is copied at the time of the call.
  struct Call {
    int order;
    RenderTexture* source;
    RenderTexture* destination;
    int sourceWidth, sourceHeight;
  };
  // Shared by all recording effects, so that order numbers from different instances can be
  // compared. GlWorld sets it back to 0 for each scene.
  static inline int nextOrder = 0;
  std::vector<Call> calls;
  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    // The source is dereferenced here and so must not be null, while the destination may be null,
    // which stands for the screen.
    calls.push_back({nextOrder++, source, destination, source->width(), source->height()});
    Graphics::Blit(source, destination);
  }
};

// The scene shared by these tests: the camera sits at z = -5 looking along +z, and the box spans
// -1 to 1 on each axis, so its front face is 4 units away.
struct GlWorld {
  HeadlessEngine engine;
  bool open = false;
  std::string error;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  MeshRenderer* box = nullptr;

  GlWorld(int width = 160, int height = 120) {
    WindowConfig config;
    config.offscreen = true;
    config.width = width;
    config.height = height;
    open = Window::Open(config, error);
    // Leaves the scene pointers null; the error text is kept for the skip message.
    if (!open) return;
    RecordingEffect::nextOrder = 0;
    cameraObject = GameObject::Create("Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color{0, 0, 0, 1};
    cameraObject->transform().SetPosition({0, 0, -5});
    GameObject* boxObject = GameObject::Create("Box");
    box = boxObject->AddComponent<MeshRenderer>();
    box->mesh = std::make_shared<Mesh>(Mesh::Box({2, 2, 2}));
    box->material = std::make_shared<Material>("lit");
    box->material->SetColor("_Color", Color{0.9f, 0.1f, 0.1f, 1});
  }
  ~GlWorld() {
    // The destructor's body runs before the members are destroyed, so the window closes while the
    // engine still exists. This also covers a test left early by a failed ASSERT.
    if (open) Window::Close();
  }
};

struct Rgb {
  int r, g, b;
};

// Reads the whole framebuffer back for one pixel. The caller keeps x and y inside the picture; a
// failed read gives -1, a value no real channel can have.
Rgb ScreenAt(int x, int y) {
  std::vector<uint8_t> rgba;
  if (!Renderer::ReadPixels(rgba)) return {-1, -1, -1};
  const size_t i = (static_cast<size_t>(y) * Renderer::framebufferWidth() + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace

// Each effect gets the previous one's destination as its source; the first gets the camera's
// picture at the target's size; the last writes the target (here: the screen, null).
TEST(ImageEffectChain, EffectsRunInComponentOrderAndHandThePictureOn) {
  GlWorld w;
  if (!w.open) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  auto* first = w.cameraObject->AddComponent<RecordingEffect>();
  auto* disabled = w.cameraObject->AddComponent<RecordingEffect>();
  auto* second = w.cameraObject->AddComponent<RecordingEffect>();
  auto* third = w.cameraObject->AddComponent<RecordingEffect>();
  // It sits between first and second, so the check below that first's destination is second's
  // source also proves that the chain closes the gap.
  disabled->SetEnabled(false);
  w.engine.Step(1);

  ASSERT_EQ(first->calls.size(), 1u);
  ASSERT_EQ(second->calls.size(), 1u);
  ASSERT_EQ(third->calls.size(), 1u);
  EXPECT_TRUE(disabled->calls.empty());
  EXPECT_LT(first->calls[0].order, second->calls[0].order);
  EXPECT_LT(second->calls[0].order, third->calls[0].order);
  EXPECT_EQ(first->calls[0].sourceWidth, 160);
  EXPECT_EQ(first->calls[0].sourceHeight, 120);
  EXPECT_GT(first->calls[0].source->depthBits(), 0);  // depth for depth-of-field passes
  EXPECT_EQ(first->calls[0].destination, second->calls[0].source);
  EXPECT_EQ(second->calls[0].destination, third->calls[0].source);
  EXPECT_NE(first->calls[0].destination, nullptr);
  EXPECT_EQ(third->calls[0].destination, nullptr);
  // Temporaries taken for the links between effects must all have been given back by the end of
  // the frame.
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
  // The picture made it through all three copies.
  const Rgb centre = ScreenAt(80, 60);
  // The bounds are loose because lighting scales the box's 0.9 / 0.1 / 0.1 colour; red must stay
  // clearly ahead of green.
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, 60);
}

TEST(ImageEffectChain, CameraWithTargetTextureEndsTheChainInIt) {
  GlWorld w;
  if (!w.open) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  // A size with a different shape from the 160 x 120 window, so that a picture or aspect taken
  // from the window would be noticed.
  auto target = std::make_shared<RenderTexture>(64, 32, 16);
  w.camera->targetTexture = target;
  auto* effect = w.cameraObject->AddComponent<RecordingEffect>();
  w.engine.Step(1);
  ASSERT_EQ(effect->calls.size(), 1u);
  EXPECT_EQ(effect->calls[0].destination, target.get());
  EXPECT_EQ(effect->calls[0].sourceWidth, 64);
  EXPECT_EQ(effect->calls[0].sourceHeight, 32);
  // 64 / 32 = 2, where the window would give 160 / 120 = 1.33.
  EXPECT_FLOAT_EQ(w.camera->aspect(), 2.0f);
  // Nothing reached the screen: the camera drew only into its texture.
  const Rgb centre = ScreenAt(80, 60);
  EXPECT_LT(centre.r, 20);
}

// Steady frames reuse their pictures: no framebuffer is made after the first frame, and pooled
// pictures nobody asks for any more are freed after a while.
TEST(ImageEffectChain, SteadyFramesMakeNoRenderTextures) {
  GlWorld w;
  if (!w.open) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  w.cameraObject->AddComponent<MainEffectKawase>();
  w.cameraObject->AddComponent<DitheringPostProcess>();
  // Warm-up: the textures these effects need are made here, before the counters are read as the
  // baseline.
  w.engine.Step(2);
  const int created = RenderTexture::createdCount();
  const int pooled = RenderTexture::temporaryPoolSize();
  w.engine.Step(20);
  // The created count catches a texture that is freed and made again, which the pool size alone
  // would not show.
  EXPECT_EQ(RenderTexture::createdCount(), created);
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), pooled);
  EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
  // Five blits (four blur steps and the composite) plus the dithering copy, besides the box.
  EXPECT_GE(Renderer::Instance().drawCallsLastFrame(), 7);

  // The casts to Component* give the list a single element type; SetEnabled belongs to Behaviour,
  // hence the cast back down.
  for (Component* effect : {static_cast<Component*>(w.cameraObject->GetComponent<MainEffectKawase>()),
                            static_cast<Component*>(w.cameraObject->GetComponent<DitheringPostProcess>())})
    static_cast<Behaviour*>(effect)->SetEnabled(false);
  // With both effects off nobody asks for the pooled pictures, so they age; two frames beyond the
  // time to live are enough to empty the pool.
  w.engine.Step(RenderTexture::kTemporaryFramesToLive + 2);
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), 0);
}

TEST(MainEffectKawase, BlurAllHandsZeroFocusDepthEveryFrame) {
  GlWorld w;
  if (!w.open) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  auto* blur = w.cameraObject->AddComponent<MainEffectKawase>();
  w.engine.Step(1);
  const ShaderValue* depth = Shader::GetGlobal("_FocusDepth");
  // Stops the test here if the effect never set the global, since the next line dereferences it.
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(std::get<float>(*depth), 1.0f);
  blur->SetBlurAll(true);
  // Checked after each of three frames, because a value that was right once could be overwritten
  // by the next frame.
  for (int i = 0; i < 3; ++i) {
    w.engine.Step(1);
    EXPECT_EQ(std::get<float>(*Shader::GetGlobal("_FocusDepth")), 0.0f);
  }
  // Everything blurred still shows the box's colour at its centre.
  const Rgb centre = ScreenAt(80, 60);
  EXPECT_GT(centre.r, 100);
  EXPECT_LT(centre.g, 70);
}

TEST(MainEffectKawase, DisabledDepthOfFieldCopiesThePictureUnchanged) {
  GlWorld w;
  if (!w.open) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  // The reference picture is drawn before the effect exists.
  w.engine.Step(1);
  const Rgb plain = ScreenAt(81, 60), edge = ScreenAt(40, 60);
  auto* blur = w.cameraObject->AddComponent<MainEffectKawase>();
  blur->_disableDFO = true;
  w.engine.Step(1);
  EXPECT_FALSE(blur->DOFEffect());
  const Rgb copied = ScreenAt(81, 60), copiedEdge = ScreenAt(40, 60);
  // Exact equality, not a tolerance: a plain copy may not shift a channel by even one step.
  EXPECT_EQ(copied.r, plain.r);
  EXPECT_EQ(copied.g, plain.g);
  EXPECT_EQ(copiedEdge.r, edge.r);
}

TEST(MainEffectKawase, ShowDepthDrawsDistanceAsGrey) {
  GlWorld w;
  if (!w.open) GTEST_SKIP() << "no offscreen GL here: " << w.error;
  // Sets the grey scale: distance is shown as a share of the far plane, so 20 makes the box's
  // front 4 / 20 of white.
  w.camera->farClipPlane = 20;
  auto* blur = w.cameraObject->AddComponent<MainEffectKawase>();
  blur->_showDepth = true;
  w.engine.Step(1);
  // The box's front is 4 units away (dark grey, 4/20), the empty background at the far plane (white).
  const Rgb box = ScreenAt(80, 60), background = ScreenAt(2, 2);
  // Integer arithmetic from left to right: 1020 / 20 = 51. Dividing 4 by 20 first would give 0.
  EXPECT_NEAR(box.r, 255 * 4 / 20, 12);
  // Equal channels tell grey from the box's own red.
  EXPECT_EQ(box.r, box.g);
  EXPECT_GT(background.r, 245);
}
