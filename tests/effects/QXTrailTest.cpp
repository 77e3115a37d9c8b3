#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/QXTrail.h"

#include <optional>
#include <string>

using namespace engine;

namespace {

struct TrailWorld {
  HeadlessEngine engine;
  GameObject* runner = GameObject::Create("Runner");
  QXTrail* trail = runner->AddComponent<QXTrail>();

  TrailWorld() { trail->_gradient.SetKeys({{Color{1, 1, 1, 1}, 0}, {Color{1, 0, 0, 1}, 1}}, {{1, 0}, {1, 1}}); }
  // One frame of 1/60 s with the runner moved by (dx, dy) before it.
  void Frame(float dx, float dy = 0) {
    Vector3 p = runner->transform().position();
    runner->transform().SetPosition(p + Vector3{dx, dy, 0});
    engine.Step(1);
  }
  int ActiveSegments() const {
    int n = 0;
    for (const auto& s : trail->segments()) n += s.Active;
    return n;
  }
  int VisibleQuads() const {
    const auto& idx = trail->mesh()->indices;
    int n = 0;
    for (size_t i = 0; i < idx.size(); i += 6)
      if (idx[i] || idx[i + 1] || idx[i + 2] || idx[i + 3] || idx[i + 4] || idx[i + 5]) ++n;
    return n;
  }
};

}  // namespace

TEST(QXTrail, StandingStillAddsNothingAndTheRibbonShrinksAway) {
  TrailWorld w;
  for (int i = 0; i < 30; ++i) w.Frame(5.0f / 60);  // 5 units per second for half a second
  const int grown = w.VisibleQuads();
  EXPECT_GE(grown, 7);
  for (int i = 0; i < 90; ++i) w.Frame(0);  // 1.5 s still: longer than a segment's life
  EXPECT_EQ(w.VisibleQuads(), 0);
  EXPECT_LE(w.ActiveSegments(), 1);
}

TEST(QXTrail, OpacityFollowsTheFilteredSpeed) {
  struct Case {
    float speed;
    float minAlpha, maxAlpha;
  };
  // Transparent at 0.1 units per second or slower, opaque from 10.1 (with the defaults).
  const Case cases[] = {{0.05f, 0, 0}, {0.1f, 0, 0}, {5.1f, 0.45f, 0.55f}, {12, 1, 1}};
  for (const Case& c : cases) {
    TrailWorld w;
    for (int i = 0; i < 240; ++i) w.Frame(c.speed / 60);  // 4 s: the speed filter has settled
    const int head = w.trail->lastSegmentNum();
    const float alpha = w.trail->mesh()->colors[static_cast<size_t>(2 * head)].a;
    EXPECT_GE(alpha, c.minAlpha - 0.01f) << c.speed;
    EXPECT_LE(alpha, c.maxAlpha + 0.01f) << c.speed;
  }
}

TEST(QXTrail, ResetIsSilentForThreeFramesAndDrawsNoRibbonAcrossTheJump) {
  TrailWorld w;
  for (int i = 0; i < 30; ++i) w.Frame(5.0f / 60);
  w.trail->ResetTrail();
  EXPECT_EQ(w.VisibleQuads(), 0);
  w.Frame(40);  // the teleport itself
  for (int i = 0; i < 2; ++i) w.Frame(5.0f / 60);
  EXPECT_EQ(w.VisibleQuads(), 0);
  // Drawing starts again: every drawn quad lies at the new place, none spans the jump.
  for (int i = 0; i < 20; ++i) w.Frame(5.0f / 60);
  EXPECT_GT(w.VisibleQuads(), 0);
  const auto& idx = w.trail->mesh()->indices;
  const auto& pos = w.trail->mesh()->positions;
  for (size_t i = 0; i < idx.size(); ++i)
    if (idx[i]) {
      EXPECT_GT(pos[idx[i]].x, 30) << "a drawn quad reaches back across the jump";
    }
}

TEST(QXTrail, PausedGameFreezesTheRibbon) {
  TrailWorld w;
  for (int i = 0; i < 20; ++i) w.Frame(5.0f / 60);
  const auto before = w.trail->mesh()->positions;
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) w.Frame(0);
  EXPECT_EQ(w.trail->mesh()->positions, before);
}

// Scene data gives the ribbon its material by name (a content asset); a wrong name fails the
// field with the file it looked for, and the ribbon's renderer draws with what was given.
TEST(QXTrail, SceneDataGivesTheMaterialByName) {
  HeadlessEngine engine;
  GameObject* go = GameObject::Create("Runner");
  go->SetActive(false);
  auto* trail = go->AddComponent<QXTrail>();
  std::string error;
  ASSERT_TRUE(SetField(*trail, "_material", Json{{"asset", "materials/Trail"}}, &error)) << error;
  ASSERT_NE(trail->_material, nullptr);
  EXPECT_GE(trail->_material->renderQueue, 3000);
  EXPECT_EQ(GetField(*trail, "_material"), std::optional<Json>(Json{{"asset", "materials/Trail"}}));
  ASSERT_TRUE(SetField(*trail, "_sortingOrder", Json(7), &error)) << error;
  go->SetActive(true);
  MeshRenderer* renderer = nullptr;
  for (MeshRenderer* r : MeshRenderer::allRenderers())
    if (r->mesh.get() == trail->mesh()) renderer = r;
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->material, trail->_material);
  EXPECT_EQ(renderer->sortingOrder, 7);

  struct Case {
    Json value;
    const char* error;
  };
  const Case cases[] = {
      {Json{{"asset", "materials/NoSuchMaterial"}}, "no material named 'materials/NoSuchMaterial'"},
      {Json("materials/Trail"), "expected null or {\"asset\": \"NAME\"} naming a material"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(SetField(*trail, "_material", c.value, &error)) << c.value.dump();
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  ASSERT_TRUE(SetField(*trail, "_material", Json(nullptr), &error)) << error;
  EXPECT_EQ(trail->_material, nullptr);
}
