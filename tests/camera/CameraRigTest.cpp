#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/GameCameraYAngle.h"
#include "game/gameplay/HorizontalCameraFov.h"
#include "game/gameplay/Screenshake.h"

using namespace engine;

TEST(HorizontalCameraFov, KeepsTheWideViewUntilTheVerticalMinimum) {
  struct Case {
    const char* screen;
    float aspect;
    float vertical, horizontal, yaw;
  };
  const Case cases[] = {
      {"4:3", 4.0f / 3, 99.3f, 115, 29},
      {"16:9", 16.0f / 9, 82.9f, 115, 29},
      {"21:9", 21.0f / 9, 80, 125.9f, 26},  // 29 - 0.5 * 10.9 = 23.56, held at the minimum
  };
  for (const Case& c : cases) {
    HeadlessEngine engine;
    GameObject* go = GameObject::Create("Camera");
    Camera* cam = go->AddComponent<Camera>();
    auto* fov = go->AddComponent<HorizontalCameraFov>();
    fov->Apply(*cam, c.aspect);
    EXPECT_NEAR(cam->fieldOfView, c.vertical, 0.05f) << c.screen;
    EXPECT_NEAR(fov->currentHorizontalFOV(), c.horizontal, 0.05f) << c.screen;
    EXPECT_NEAR(GameCameraYAngle::YawFor(29, 26, fov->currentHorizontalFOV(), fov->startHorizontalFOV()), c.yaw, 0.05f)
        << c.screen;
  }
}

namespace {

// A kinematic "player" and the camera rig (a dynamic body without gravity), at rest.
struct RigWorld {
  HeadlessEngine engine;
  Rigidbody2D* player = nullptr;
  Rigidbody2D* rig = nullptr;
  GameCameraFollow* follow = nullptr;

  RigWorld() {
    GameObject* p = GameObject::Create("Player");
    player = p->AddComponent<Rigidbody2D>();
    player->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* r = GameObject::Create("CameraRig");
    rig = r->AddComponent<Rigidbody2D>();
    rig->SetGravityScale(0);
    follow = r->AddComponent<GameCameraFollow>();
    follow->SetTargetBody(player);
  }
  // Runs exactly one physics step (one 0.02 s frame).
  void Step() { engine.Step(1, Time::fixedDeltaTime()); }
};

}  // namespace

TEST(GameCameraFollow, FramesAStandingPlayerHalfAUnitFurtherLeft) {
  struct Case {
    float playerSpeed;
    float aimOffsetX;
  };
  // Speeds at or above the forward threshold (5) shift nothing; backwards outside an area adds no room.
  const Case cases[] = {{0, -0.5f}, {2.5f, -0.25f}, {5, 0}, {9, 0}, {-3, -0.5f}};
  for (const Case& c : cases) {
    RigWorld w;
    w.player->SetPosition({10, 3});
    w.player->SetVelocity({c.playerSpeed, 0});
    w.Step();  // the rig aims in FixedUpdate, before the step moves the player
    EXPECT_NEAR(w.follow->targetPosition().x - 10, c.aimOffsetX, 1e-3f) << c.playerSpeed;
  }
}

TEST(GameCameraFollow, NeverAimsOrSitsBelowTheMinimumHeight) {
  RigWorld w;
  w.player->SetPosition({0, -8});
  w.Step();
  EXPECT_FLOAT_EQ(w.follow->targetPosition().y, GameCameraFollow::kMinHeight);
  for (int i = 0; i < 100; ++i) w.Step();
  EXPECT_GE(w.rig->gameObject().transform().localPosition().y, GameCameraFollow::kMinHeight - 1e-5f);
}

TEST(GameCameraFollow, WithoutATargetGlidesOnToTheLastAimedPoint) {
  RigWorld w;
  w.player->SetPosition({4, 2});
  w.player->SetVelocity({5, 0});
  w.Step();
  const Vector2 aim = w.follow->targetPosition();
  w.follow->SetTargetBody(nullptr);
  const Vector2 v0 = w.rig->velocity();
  const Vector2 p0 = w.rig->position();
  w.Step();
  // One step of the loose spring: v = 0.97 * (v + dt * 20 * shaped distance), y shaped by ^1.4.
  const float dt = Time::fixedDeltaTime();
  const float dx = aim.x - p0.x;
  EXPECT_NEAR(w.rig->velocity().x, 0.97f * (v0.x + dt * 20 * dx), 1e-3f);
  EXPECT_EQ(w.follow->targetPosition().x, aim.x);
  for (int i = 0; i < 600; ++i) w.Step();
  EXPECT_NEAR(w.rig->position().x, aim.x, 0.05f);
  EXPECT_NEAR(w.rig->position().y, aim.y, 0.05f);
}

// The reset places the rig at the target plus the whole offset, depth included: the finish
// effect's offset (-0.3, 0, -1.3) moves the camera back from the play plane.
TEST(GameCameraFollow, ResetPlacesTheRigAtTheTargetPlusTheWholeOffset) {
  struct Case {
    Vector3 offset;
    float playerZ;
  };
  const Case cases[] = {{{0, 0, 0}, 0}, {{-0.3f, 0, -1.3f}, 0}, {{1, 2, 3}, 0.5f}};
  for (const Case& c : cases) {
    RigWorld w;
    w.rig->gameObject().transform().SetPosition({0, 0, 7});  // wherever the rig was
    w.player->gameObject().transform().SetPosition({10, 3, c.playerZ});
    w.player->SetPosition({10, 3});
    w.rig->SetVelocity({4, 1});
    w.follow->SetOffset(c.offset);
    w.follow->ResetCameraPos();
    const Vector3 at = w.rig->gameObject().transform().position();
    EXPECT_NEAR(at.x, 10 + c.offset.x, 1e-5f);
    EXPECT_NEAR(at.y, 3 + c.offset.y, 1e-5f);
    EXPECT_NEAR(at.z, c.playerZ + c.offset.z, 1e-5f);
    EXPECT_EQ(w.rig->velocity().x, 0.0f);
    EXPECT_EQ(w.rig->velocity().y, 0.0f);
  }
}

TEST(Screenshake, ASecondShakeRestartsAndTheCameraReturnsHome) {
  HeadlessEngine engine;
  GameObject* go = GameObject::Create("Camera");
  auto* shake = go->AddComponent<Screenshake>();
  EXPECT_FALSE(shake->enabled());
  shake->Shake(0.2f, 0.08f, 75);
  engine.StepSeconds(0.1f);
  EXPECT_TRUE(shake->enabled());
  shake->Shake(0.5f, 0.08f, 75);  // restarts: lasts 0.5 s from now
  engine.StepSeconds(0.3f);
  EXPECT_TRUE(shake->enabled());
  EXPECT_LE(std::abs(go->transform().localPosition().x), 0.08f);
  engine.StepSeconds(0.3f);
  EXPECT_FALSE(shake->enabled());
  EXPECT_EQ(go->transform().localPosition(), Vector3(0, 0, 0));
}
