// A run past the scenery allocates nothing once the rows are made: the tile row recycling its
// tiles, the static batches of the tiles and platforms being regrouped and merged again, the
// mountains rising. Counts calls of the global operator new in this test program.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "game/effects/BGMountain.h"
#include "game/effects/EndlessTilesGenerator.h"
#include "game/effects/SceneryMesh.h"
#include "game/menus/NumberTag.h"

using testsupport::g_allocations;

using namespace engine;

TEST(SceneryAllocation, RunningPastTheSceneryAllocatesNothingOnceTheRowsAreMade) {
  HeadlessEngine engine;
  StaticBatcher& batcher = StaticBatcher::Instance();
  batcher.Clear();
  GameObject* centre = GameObject::Create("CameraRig");

  // A level's worth of static platforms in two materials.
  auto red = std::make_shared<Material>("lit"), blue = std::make_shared<Material>("lit");
  auto box = std::make_shared<Mesh>(Mesh::Box({4, 1, 1}));
  for (int i = 0; i < 80; ++i) {
    GameObject* go = GameObject::Create("Platform");
    go->transform().SetPosition({5.0f * static_cast<float>(i), 0, 0});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->material = i % 2 ? red : blue;
    r->staticBatching = true;
  }

  GameObject* row = GameObject::Create("Background Tiles");
  row->SetActive(false);
  auto* tiles = row->AddComponent<EndlessTilesGenerator>();
  tiles->_centre = Ref<Transform>(&centre->transform());
  tiles->_separator = 7;
  tiles->_randomOffset = {3, 1, 6};
  tiles->_randomScale = {1.3f, 1.3f, 1.2f};
  tiles->_randomRotation = {0, 30, 8};
  for (auto shape : {SceneryMesh::SceneryShapeEnum::Rock, SceneryMesh::SceneryShapeEnum::Pillar}) {
    GameObject* t = GameObject::CreateTemplate("Tile");
    t->AddComponent<NumberTag>();
    auto* mesh = t->AddComponent<SceneryMesh>();
    mesh->_shape = shape;
    mesh->_staticBatching = true;
    tiles->_tileTemplates.push_back(Ref<NumberTag>(t->GetComponent<NumberTag>()));
  }
  row->SetActive(true);

  GameObject* range = GameObject::Create("Range");
  GameObject* rangeMesh = GameObject::Create("Mesh");
  rangeMesh->transform().SetParent(&range->transform(), false);
  rangeMesh->AddComponent<SceneryMesh>()->_shape = SceneryMesh::SceneryShapeEnum::Mountains;
  range->SetActive(false);
  auto* mountain = range->AddComponent<BGMountain>();
  mountain->_mesh = Ref<Transform>(&rangeMesh->transform());
  mountain->_introDuration = 200;  // still rising while allocations are counted

  float x = 0;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      x += 6.0f / 60.0f;  // a fast run: a tile recycled about every second
      centre->transform().SetPosition({x, 0, 0});
      engine.Step(1);
      batcher.Update();  // the renderer does this when it draws
    }
  };
  // Warm-up: one pass along the whole stretch grows every list to its working size.
  range->SetActive(true);
  run(60 * 70);
  x = 0;
  centre->transform().SetPosition({x, 0, 0});
  run(60 * 2);
  const long before = g_allocations.load();
  const int rebuildsBefore = batcher.rebuildCount();
  run(60 * 60);
  EXPECT_GT(batcher.rebuildCount(), rebuildsBefore + 30) << "the tile batches were not merged again while counting";
  EXPECT_EQ(g_allocations.load() - before, 0);
  ASSERT_GT(before, 0) << "the counting operator new is in use";
  batcher.Clear();
}
