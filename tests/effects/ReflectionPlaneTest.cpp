/*
 * Checks the planar water reflection from its matrices up to the companion cameras and texture it
 * makes, then the tint picker and the water quad that follows the camera. The two matrix tests use
 * hand-worked numbers and need no engine, which lets later tests take expected values from the
 * same static functions. The other plane tests build a small world of one camera and one water
 * quad and call the plane's render callback by hand, so nothing has to be drawn. The tint and quad
 * tests step the engine instead and let the components do their own per-frame work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/effects/ReflectionColorPicker.h"
#include "game/effects/ReflectionPlane.h"
#include "game/effects/WaterSurface.h"
#include "game/gameplay/EnvironmentManager.h"

using namespace engine;

namespace {

// The expected matrix comes as literal rows, so a table reads as it would on paper. The tolerance
// is absolute, which suits entries of a few units.
void ExpectMatrixNear(const Matrix4x4& actual, const float (&rows)[4][4], float tolerance = 1e-6f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), rows[r][c], tolerance) << "row " << r << " column " << c;
}

// Relative to the entry's size: products of float matrices differ in the last bits.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  // The allowance grows with entries above 1 and stays fixed below: an entry of 250 may be off by
  // 0.0025, one of 0 by 0.00001. A purely relative bound would allow no error at all around zero.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(actual(r, c), expected(r, c), tolerance * std::max(1.0f, std::fabs(expected(r, c))))
          << "row " << r << " column " << c;
}

// A camera behind the play plane looking along +z and a water quad facing up at y = -1.6.
struct WaterWorld {
  // Members are initialised in declaration order, so the engine has to stay first: the
  // GameObject::Create calls below run after it is up.
  HeadlessEngine engine;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  GameObject* water = GameObject::Create("Water");
  MeshRenderer* renderer = water->AddComponent<MeshRenderer>();
  ReflectionPlane* plane = nullptr;

  WaterWorld() {
    // The size is fixed before any reflection is made, because the expected texture size is worked
    // out from 1280 x 720.
    Renderer::SetFramebufferSize(1280, 720);
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({2, 1.2f, -7});
    cameraObject->transform().SetEulerAngles({10, 5, 0});
    camera->fieldOfView = 40;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 250;
    camera->SetAspect(16.0f / 9.0f);
    // Companion cameras leave this layer out of their culling mask, which keeps the water out of
    // its own reflection.
    water->layer = ReflectionPlane::kNeverReflectedLayer;
    water->transform().SetPosition({0, -1.6f, 60});
    // The quad is made in the xy plane; a quarter turn about x lays it flat with its forward axis
    // pointing down.
    water->transform().SetEulerAngles({90, 0, 0});
    renderer->mesh = std::make_shared<Mesh>(Mesh::Quad({600, 160}));
    renderer->material = std::make_shared<Material>("water");
    plane = water->AddComponent<ReflectionPlane>();
    plane->_renderer = Ref<MeshRenderer>(renderer);
  }
  // The current camera is global state, so it is cleared while the engine still exists; otherwise
  // it could outlast the camera it points to.
  ~WaterWorld() { Camera::SetCurrent(nullptr); }

  // What the renderer does when `cam` is about to draw the water.
  void WillRender(Camera* cam) {
    // The callback takes no camera argument and learns who is drawing from the global current
    // camera, so that is set just for the call.
    Camera::SetCurrent(cam);
    plane->OnWillRenderObject();
    Camera::SetCurrent(nullptr);
  }
};

}  // namespace

TEST(ReflectionPlane, ReflectionMatrixFollowsThePlaneRows) {
  struct Case {
    const char* what;
    Vector4 plane;
    float rows[4][4];
  };
  // For a unit normal n and offset d, each entry is the identity less 2 * n_i * n_j, and the last
  // column is -2 * d * n_i. In the tilted row that gives 1 - 2 * 0.36 = 0.28, -2 * 0.6 * 0.8 =
  // -0.96 and 2 * 0.6 = 1.2.
  const Case cases[] = {
      {"horizontal plane y = 2", {0, 1, 0, -2}, {{1, 0, 0, 0}, {0, -1, 0, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
      {"plane x = -3", {1, 0, 0, 3}, {{-1, 0, 0, -6}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
      {"tilted (0.6, 0.8, 0), d = -1",
       {0.6f, 0.8f, 0, -1},
       {{0.28f, -0.96f, 0, 1.2f}, {-0.96f, -0.28f, 0, 1.6f}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectMatrixNear(ReflectionPlane::CalculateReflectionMatrix(c.plane), c.rows);
  }
  // A point mirrors to the other side at the same distance.
  const Vector3 mirrored = ReflectionPlane::CalculateReflectionMatrix({0, 1, 0, -2}).MultiplyPoint({3, 5, 7});
  // The point lies 3 above the plane y = 2, so its image lies 3 below it at -1; x and z run along
  // the plane and stay as they are.
  EXPECT_NEAR(mirrored.x, 3, 1e-6f);
  EXPECT_NEAR(mirrored.y, -1, 1e-6f);
  EXPECT_NEAR(mirrored.z, 7, 1e-6f);
}

TEST(ReflectionPlane, ClipPlaneIsTheOffsetSurfaceInCameraSpace) {
  // Camera at (0, 1.2, -7) without rotation: camera space is (x, y - 1.2, -(z + 7)).
  const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate({0, -1.2f, 7});
  // The offset moves the point along the normal to y = -1.53, which is -1.53 - 1.2 = -2.73 in
  // camera space. The fourth component is minus the normal times that point, hence +2.73.
  const Vector4 plane = ReflectionPlane::CameraSpacePlane(view, {0, -1.6f, 0}, {0, 1, 0}, 1.0f, 0.07f);
  EXPECT_NEAR(plane.x, 0, 1e-6f);
  EXPECT_NEAR(plane.y, 1, 1e-6f);
  EXPECT_NEAR(plane.z, 0, 1e-6f);
  EXPECT_NEAR(plane.w, 2.73f, 1e-5f);  // the surface lifted by 0.07 lies 2.73 below the camera
  // A side sign of -1 negates the normal and the fourth component together: the surface is the
  // same, but the other half of space counts as in front.
  const Vector4 flipped = ReflectionPlane::CameraSpacePlane(view, {0, -1.6f, 0}, {0, 1, 0}, -1.0f, 0.07f);
  EXPECT_NEAR(flipped.y, -1, 1e-6f);
  EXPECT_NEAR(flipped.w, -2.73f, 1e-5f);
}

TEST(ReflectionPlane, CompanionGetsTheMirroredViewAndTheObliqueProjection) {
  WaterWorld w;
  w.WillRender(w.camera);
  ASSERT_EQ(w.plane->reflectionCameraCount(), 1);
  Camera* companion = w.plane->reflectionCameraFor(*w.camera);
  ASSERT_NE(companion, nullptr);

  // Plane: normal = -forward of the water object = up; w = -(n . p) - offset = 1.6 - 0.07.
  const Matrix4x4 reflection = ReflectionPlane::CalculateReflectionMatrix({0, 1, 0, 1.53f});
  // The last column holds -2 * 1.53 = -3.06. A point on the lifted surface, y = -1.53, maps to
  // 1.53 - 3.06 = -1.53, so the surface stays in place.
  const float rows[4][4] = {{1, 0, 0, 0}, {0, -1, 0, -3.06f}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  ExpectMatrixNear(reflection, rows);
  // The order matters: a world point is mirrored first and then goes through the drawing camera's
  // view.
  ExpectMatrixNear(companion->worldToCameraMatrix(), w.camera->worldToCameraMatrix() * reflection);
  // The clip plane is expressed in the companion's mirrored view, not the drawing camera's,
  // because it becomes the near plane of the companion's projection.
  const Vector4 clip =
      ReflectionPlane::CameraSpacePlane(companion->worldToCameraMatrix(), {0, -1.6f, 60}, {0, 1, 0}, 1.0f, 0.07f);
  ExpectMatrixNear(companion->projectionMatrix(), Camera::CalculateObliqueMatrix(w.camera->projectionMatrix(), clip));

  // Settings copied from the drawing camera; drawn first, never the water layer, into the texture.
  EXPECT_EQ(companion->depth, -100);
  EXPECT_EQ(companion->fieldOfView, 40);
  EXPECT_EQ(companion->nearClipPlane, 0.3f);
  EXPECT_EQ(companion->farClipPlane, 250);
  EXPECT_FLOAT_EQ(companion->aspect(), 16.0f / 9.0f);
  EXPECT_FALSE(companion->enabled());
  // Every bit but bit 4 is set. The number is written out, so changing the value of
  // kNeverReflectedLayer makes this check fail.
  EXPECT_EQ(companion->cullingMask, ~(1 << 4));
  ASSERT_NE(w.plane->reflectionTexture(), nullptr);
  EXPECT_EQ(companion->targetTexture.get(), w.plane->reflectionTexture());
  // Both ends must hold the same texture object: the companion draws into it and the water
  // material reads it.
  EXPECT_EQ(w.renderer->material->GetTexture("_MainTex"), w.plane->reflectionTexture());
  // Half the screen in each direction (integer division), filtered, with a depth buffer.
  EXPECT_EQ(w.plane->reflectionTexture()->width(), 1280 / ReflectionPlane::kTextureDivisor);
  EXPECT_EQ(w.plane->reflectionTexture()->height(), 720 / ReflectionPlane::kTextureDivisor);
  EXPECT_EQ(w.plane->reflectionTexture()->filterMode, engine::TextureFilterMode::Bilinear);
  EXPECT_GT(w.plane->reflectionTexture()->depthBits(), 0);
  EXPECT_EQ(w.plane->reflectionTexture()->name, "__WaterReflection" + std::to_string(w.plane->GetInstanceID()));
  EXPECT_EQ(companion->gameObject().name, "Reflection Camera id" + std::to_string(w.plane->GetInstanceID()) +
                                              " for " + std::to_string(w.camera->GetInstanceID()));
  // Moved back to the drawing camera once drawn.
  EXPECT_EQ(companion->transform().position(), w.camera->transform().position());
}

TEST(ReflectionPlane, MirroredViewSeesAboveTheSurfaceAndClipsBelowIt) {
  WaterWorld w;
  w.WillRender(w.camera);
  Camera* companion = w.plane->reflectionCameraFor(*w.camera);
  ASSERT_NE(companion, nullptr);
  const Matrix4x4 mirroredViewProjection = companion->projectionMatrix() * companion->worldToCameraMatrix();
  const Matrix4x4 viewProjection = w.camera->projectionMatrix() * w.camera->worldToCameraMatrix();
  // Dividing by w gives normalised device coordinates; a depth between -1 and 1 lies between the
  // near and far planes.
  auto ndc = [](const Matrix4x4& m, Vector3 p) {
    const Vector4 c = m * Vector4{p.x, p.y, p.z, 1};
    return Vector3{c.x / c.w, c.y / c.w, c.z / c.w};
  };
  // A point above the water lands where the camera would see its mirror image under the surface.
  const Vector3 above{1, 1.0f, 4};
  // Mirroring a height y about h gives 2 * h - y, here -3.06 - 1 = -4.06.
  const Vector3 mirrorImage{1, 2 * -1.53f - 1.0f, 4};  // mirrored about the lifted surface y = -1.53
  const Vector3 a = ndc(mirroredViewProjection, above), b = ndc(viewProjection, mirrorImage);
  // Just x and y are compared between the two views, since the oblique near plane changes the
  // depth values; z only has to be within range.
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_GT(a.z, -1);
  EXPECT_LT(a.z, 1);
  // Geometry under the surface is in front of the oblique near plane's wrong side: clipped.
  const Vector3 below = ndc(mirroredViewProjection, {1, -3.0f, 4});
  // The near plane, where z is -1, lies on the lifted surface. The point at y = -3 is 1.47 below
  // it, so its depth falls under -1.
  EXPECT_LT(below.z, -1);
}

TEST(ReflectionPlane, OneCompanionPerCameraSharingOneTexture) {
  WaterWorld w;
  GameObject* secondObject = GameObject::Create("Second Camera");
  Camera* second = secondObject->AddComponent<Camera>();
  secondObject->transform().SetPosition({0, 3, -10});
  w.WillRender(w.camera);
  w.WillRender(second);
  // The first camera comes round again and must get its existing companion back, so the count
  // stays at 2.
  w.WillRender(w.camera);
  EXPECT_EQ(w.plane->reflectionCameraCount(), 2);
  Camera* a = w.plane->reflectionCameraFor(*w.camera);
  Camera* b = w.plane->reflectionCameraFor(*second);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->targetTexture, b->targetTexture);
  EXPECT_EQ(a->targetTexture.get(), w.plane->reflectionTexture());
}

TEST(ReflectionPlane, NothingIsMadeWithoutSomethingToDraw) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so each row can carry its
    // own change to a fresh world.
    void (*prepare)(WaterWorld&);
    bool withCurrentCamera;
  };
  const Case cases[] = {
      {"renderer switched off", [](WaterWorld& w) { w.renderer->SetEnabled(false); }, true},
      {"no material", [](WaterWorld& w) { w.renderer->material.reset(); }, true},
      {"no renderer", [](WaterWorld& w) { w.plane->_renderer.Reset(); }, true},
      {"no current camera", [](WaterWorld&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterWorld w;
    c.prepare(w);
    // WillRender is not used here, because it sets a camera for the call and the last row needs
    // none.
    if (c.withCurrentCamera) Camera::SetCurrent(w.camera);
    w.plane->OnWillRenderObject();
    Camera::SetCurrent(nullptr);
    EXPECT_EQ(w.plane->reflectionCameraCount(), 0);
    EXPECT_EQ(w.plane->reflectionTexture(), nullptr);
  }
}

TEST(ReflectionPlane, SwitchingOffDestroysTextureAndCompanionsAndOnAgainMakesFreshOnes) {
  WaterWorld w;
  w.WillRender(w.camera);
  // A weak pointer watches the texture without keeping it alive; a shared one would stop it from
  // ever expiring in this test.
  std::weak_ptr<Texture> oldTexture = w.renderer->material->textures().at("_MainTex");
  // The Ref tests false once its camera is destroyed, which a raw pointer could not tell.
  Ref<Camera> oldCompanion(w.plane->reflectionCameraFor(*w.camera));
  ASSERT_TRUE(oldCompanion);

  w.plane->SetEnabled(false);
  EXPECT_EQ(w.plane->reflectionCameraCount(), 0);
  EXPECT_EQ(w.plane->reflectionTexture(), nullptr);
  // The material has to let go as well, or its shared pointer would keep the old texture alive.
  EXPECT_EQ(w.renderer->material->GetTexture("_MainTex"), nullptr);
  w.engine.Step(1);  // destruction takes effect at the end of the frame
  EXPECT_TRUE(oldTexture.expired());
  EXPECT_FALSE(oldCompanion);

  w.plane->SetEnabled(true);
  w.WillRender(w.camera);
  EXPECT_EQ(w.plane->reflectionCameraCount(), 1);
  ASSERT_NE(w.plane->reflectionTexture(), nullptr);
  EXPECT_EQ(w.renderer->material->GetTexture("_MainTex"), w.plane->reflectionTexture());
  EXPECT_NE(w.plane->reflectionCameraFor(*w.camera), nullptr);
}

TEST(ReflectionColorPicker, TintFollowsTheEnvironment) {
  using Env = EnvironmentManager::EnvironmentTypeEnum;
  struct Case {
    const char* what;
    bool withManager;
    Env environment;
    Color expected;
  };
  // Supplies the expected colours from the component's own defaults, so retuning a default needs
  // no change in the table.
  ReflectionColorPicker defaults;
  // The first row makes no manager, so its environment value is never used.
  const Case cases[] = {
      {"no environment manager: white", false, Env::Ocean, Color{1, 1, 1, 1}},
      {"Ocean", true, Env::Ocean, defaults._oceanWaterColor},
      {"Green", true, Env::Green, defaults._greenWaterColor},
      {"Jungle", true, Env::Jungle, defaults._jungleWaterColor},
      {"Halloween", true, Env::Halloween, defaults._halloweenWaterColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessEngine engine;
    if (c.withManager) {
      auto* env = GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
      env->SetEnvironmentType(c.environment);
    }
    GameObject* water = GameObject::Create("Water");
    auto* renderer = water->AddComponent<MeshRenderer>();
    renderer->material = std::make_shared<Material>("water");
    // The tint starts black, so the white expected without a manager shows that the picker really
    // wrote it.
    renderer->material->SetColor("_TintColor", Color{0, 0, 0, 1});
    water->AddComponent<ReflectionColorPicker>();
    engine.Step(1);
    const Color tint = renderer->material->GetColor("_TintColor");
    EXPECT_EQ(tint.r, c.expected.r);
    EXPECT_EQ(tint.g, c.expected.g);
    EXPECT_EQ(tint.b, c.expected.b);
  }
  // An unknown environment value leaves the tint as it was.
  HeadlessEngine engine;
  auto* env = GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
  env->SetEnvironmentType(static_cast<Env>(7));
  auto* renderer = GameObject::Create("Water")->AddComponent<MeshRenderer>();
  renderer->material = std::make_shared<Material>("water");
  renderer->material->SetColor("_TintColor", Color{0.1f, 0.2f, 0.3f, 1});
  renderer->gameObject().AddComponent<ReflectionColorPicker>();
  engine.Step(1);
  // Exact comparison works because the stored 0.2f should come back without any arithmetic.
  EXPECT_EQ(renderer->material->GetColor("_TintColor").g, 0.2f);
}

// The water quad is built for its renderer and slides along x under the main camera, keeping its
// height and depth, so a level of any length has water under it.
TEST(WaterSurface, BuildsItsQuadAndFollowsTheCameraAlongX) {
  HeadlessEngine engine;
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>();
  GameObject* water = GameObject::Create("Water");
  water->transform().SetPosition({0, -1.6f, 60});
  water->transform().SetEulerAngles({90, 0, 0});
  auto* renderer = water->AddComponent<MeshRenderer>();
  auto* surface = water->AddComponent<WaterSurface>();
  // Checked before any step: the mesh and material must be there as soon as the component is
  // added, which is why the renderer is added first.
  ASSERT_TRUE(renderer->mesh && renderer->material);
  EXPECT_EQ(renderer->material, surface->material());
  EXPECT_EQ(renderer->material->shaderName, "water");
  // 600 x 160 in the xy plane, turned to lie flat: 600 along x, 160 along z, facing up.
  const Bounds b = renderer->worldBounds();
  EXPECT_NEAR(b.max.x - b.min.x, 600, 1e-3f);
  EXPECT_NEAR(b.max.z - b.min.z, 160, 1e-3f);
  EXPECT_NEAR(b.max.y - b.min.y, 0, 1e-3f);
  // ReflectionPlane takes minus forward as the surface normal, so it has to point up here.
  EXPECT_NEAR((-water->transform().forward()).y, 1, 1e-6f);

  // The camera's y and z differ from the water's, so the checks below show that x alone is taken
  // over.
  cameraObject->transform().SetPosition({250, 3, -7});
  engine.Step(1);
  const Vector3 p = water->transform().position();
  EXPECT_FLOAT_EQ(p.x, 250);
  EXPECT_FLOAT_EQ(p.y, -1.6f);
  EXPECT_FLOAT_EQ(p.z, 60);
}
