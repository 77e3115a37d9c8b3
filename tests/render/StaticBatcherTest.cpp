/*
 * Checks which renderers the static batcher merges, when it merges them again, what it culls and
 * that the drawn picture stays the same. Most tests build a small world of unit boxes, call
 * Update() by hand after each change and then ask BatchOf, IsBatched or batch() for the outcome,
 * so they need no window. The last test opens an offscreen window and lets the frame loop do the
 * batching. All of them work on one shared batcher instance, so what a test leaves in it or
 * switches off has to be put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"

using namespace engine;

namespace {

// The engine is declared first, so it outlives the materials and the mesh. The destructor body
// clears the batcher before any of these members is destroyed.
struct BatchWorld {
  HeadlessEngine engine;
  StaticBatcher& batcher = StaticBatcher::Instance();
  std::shared_ptr<Material> red = MakeMaterial(Color{0.9f, 0.2f, 0.2f, 1});
  std::shared_ptr<Material> blue = MakeMaterial(Color{0.2f, 0.3f, 0.9f, 1});
  // Every piece shares this mesh, which reaches 0.5 from its position on each axis; the expected
  // bounds below rest on that.
  std::shared_ptr<Mesh> box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));

  BatchWorld() { batcher.Clear(); }
  ~BatchWorld() { batcher.Clear(); }

  // Static, so the drawing test can use it without a BatchWorld. Two calls give two separate
  // materials even for equal colours.
  static std::shared_ptr<Material> MakeMaterial(Color c) {
    auto m = std::make_shared<Material>("lit");
    m->SetColor("_Color", c);
    return m;
  }
  // Only sets the renderer up; the tests call Update() before they expect it in a batch.
  MeshRenderer* Add(Vector3 position, const std::shared_ptr<Material>& material, bool isStatic = true) {
    GameObject* go = GameObject::Create("Piece");
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = box;
    r->material = material;
    r->staticBatching = isStatic;
    return r;
  }
  // The index must come from a batched renderer, as BatchOf gives -1 for others. Look it up again
  // after Update(), since batches can go away.
  int TrianglesIn(int batch) const { return batcher.batch(batch).mesh.triangleCount(); }
};

}  // namespace

TEST(StaticBatcher, StaticRenderersOfOneMaterialMergeIntoOneWorldSpaceMesh) {
  BatchWorld w;
  MeshRenderer* a = w.Add({0, 0, 0}, w.red);
  MeshRenderer* b = w.Add({3, 2, 0}, w.red);
  MeshRenderer* c = w.Add({-4, 1, 0}, w.blue);
  MeshRenderer* moving = w.Add({1, 1, 0}, w.red, /*isStatic=*/false);
  w.batcher.Update();

  // Red a and b make one batch and blue c the other; the moving piece adds none although its
  // material is red too.
  ASSERT_EQ(w.batcher.batchCount(), 2);
  const int redBatch = w.batcher.BatchOf(*a);
  ASSERT_GE(redBatch, 0);
  EXPECT_EQ(w.batcher.BatchOf(*b), redBatch);
  EXPECT_NE(w.batcher.BatchOf(*c), redBatch);
  EXPECT_EQ(w.TrianglesIn(redBatch), 2 * w.box->triangleCount());
  // World space: the merged bounds span both boxes.
  const Bounds bounds = w.batcher.batch(redBatch).mesh.bounds();
  // Boxes at x = 0 and x = 3 span 0 - 0.5 = -0.5 to 3 + 0.5 = 3.5, and the higher one at y = 2
  // ends at 2.5.
  EXPECT_NEAR(bounds.min.x, -0.5f, 1e-5f);
  EXPECT_NEAR(bounds.max.x, 3.5f, 1e-5f);
  EXPECT_NEAR(bounds.max.y, 2.5f, 1e-5f);
  EXPECT_TRUE(w.batcher.IsBatched(*a));
  EXPECT_FALSE(w.batcher.IsBatched(*moving));
  EXPECT_EQ(w.batcher.BatchOf(*moving), -1);
}

TEST(StaticBatcher, RenderersThatCannotBeMergedStayOnTheirOwn) {
  BatchWorld w;
  auto glass = BatchWorld::MakeMaterial(Color{1, 1, 1, 0.5f});
  glass->renderQueue = 3000;  // transparent: drawn sorted, never merged
  MeshRenderer* transparent = w.Add({0, 0, 0}, glass);
  MeshRenderer* dynamic = w.Add({1, 0, 0}, w.red);
  // Its own mesh, because marking the shared box dynamic would also affect the inactive piece,
  // which must be left out for being inactive alone.
  dynamic->mesh = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
  dynamic->mesh->MarkDynamic();
  MeshRenderer* noMesh = w.Add({2, 0, 0}, w.red);
  noMesh->mesh.reset();
  MeshRenderer* inactive = w.Add({3, 0, 0}, w.red);
  inactive->gameObject().SetActive(false);
  w.batcher.Update();
  EXPECT_EQ(w.batcher.batchCount(), 0);
  for (MeshRenderer* r : {transparent, dynamic, noMesh, inactive}) EXPECT_FALSE(w.batcher.IsBatched(*r));
}

TEST(StaticBatcher, RebuildsOnlyTheBatchesWhoseMembersChanged) {
  BatchWorld w;
  MeshRenderer* a = w.Add({0, 0, 0}, w.red);
  MeshRenderer* b = w.Add({2, 0, 0}, w.red);
  MeshRenderer* c = w.Add({0, 3, 0}, w.blue);
  // The counter is compared by difference, so its starting value does not matter.
  const int before = w.batcher.rebuildCount();
  w.batcher.Update();
  const int built = w.batcher.rebuildCount();
  EXPECT_EQ(built - before, 2);

  w.batcher.Update();  // nothing changed
  EXPECT_EQ(w.batcher.rebuildCount(), built);

  b->transform().SetPosition({5, 0, 0});  // a member moved: only the red batch is merged again
  w.batcher.Update();
  EXPECT_EQ(w.batcher.rebuildCount(), built + 1);
  // b now sits at x = 5, so the merged mesh ends at 5 + 0.5.
  EXPECT_NEAR(w.batcher.batch(w.batcher.BatchOf(*a)).mesh.bounds().max.x, 5.5f, 1e-5f);

  b->SetEnabled(false);  // membership: the red batch loses a box
  w.batcher.Update();
  EXPECT_EQ(w.batcher.rebuildCount(), built + 2);
  EXPECT_EQ(w.TrianglesIn(w.batcher.BatchOf(*a)), w.box->triangleCount());
  EXPECT_FALSE(w.batcher.IsBatched(*b));

  a->material = w.blue;  // a changes material: it joins the blue batch, the red one goes
  w.batcher.Update();
  EXPECT_EQ(w.batcher.batchCount(), 1);
  EXPECT_EQ(w.batcher.BatchOf(*a), w.batcher.BatchOf(*c));
  // Index 0 is valid here because just one batch is left.
  EXPECT_EQ(w.TrianglesIn(0), 2 * w.box->triangleCount());

  // Destroyed at once, so both are gone before the next Update(). b is still disabled, which
  // leaves nothing to merge.
  Object::DestroyImmediate(&a->gameObject());
  Object::DestroyImmediate(&c->gameObject());
  w.batcher.Update();
  EXPECT_EQ(w.batcher.batchCount(), 0);

  b->staticBatching = false;  // a renderer whose flag goes off is drawn on its own again
  b->SetEnabled(true);
  w.batcher.Update();
  EXPECT_FALSE(w.batcher.IsBatched(*b));
}

TEST(StaticBatcher, EachCellOfTheLevelIsCulledOnItsOwn) {
  BatchWorld w;
  MeshRenderer* near = w.Add({0, 0, 0}, w.red);
  // Same material and layer as the near piece, so only the distance separates the two.
  MeshRenderer* far = w.Add({10 * StaticBatcher::kCellWidth, 0, 0}, w.red);
  MeshRenderer* otherLayer = w.Add({0, 1.5f, 0}, w.red);
  otherLayer->gameObject().layer = 4;
  w.batcher.Update();
  ASSERT_EQ(w.batcher.batchCount(), 3);  // two cells and a second layer

  GameObject* camObject = GameObject::Create("Camera");
  Camera* cam = camObject->AddComponent<Camera>();
  cam->farClipPlane = 100;
  camObject->transform().SetPosition({0, 0, -10});
  // Projection times view takes world space to clip space, so the planes come out in world space
  // and fit the batches' world-space meshes.
  const FrustumPlanes frustum = FrustumPlanes::FromMatrix(cam->projectionMatrix() * cam->worldToCameraMatrix());
  // One bit per layer: -1 has all bits set, and ~(1 << 4) clears just the bit of the layer given
  // to otherLayer.
  const int allLayers = -1, noLayerFour = ~(1 << 4);
  EXPECT_TRUE(w.batcher.IsVisible(w.batcher.BatchOf(*near), frustum, allLayers));
  EXPECT_FALSE(w.batcher.IsVisible(w.batcher.BatchOf(*far), frustum, allLayers));
  EXPECT_TRUE(w.batcher.IsVisible(w.batcher.BatchOf(*otherLayer), frustum, allLayers));
  EXPECT_FALSE(w.batcher.IsVisible(w.batcher.BatchOf(*otherLayer), frustum, noLayerFour));
}

// A mirrored member (negative scale) would show its inside: the merged triangles are wound back
// so each keeps the winding the source mesh has relative to its normals.
TEST(StaticBatcher, MirroredMembersKeepTheirFacesOutward) {
  BatchWorld w;
  // The index order gives a face normal by the cross product of two edges; a positive dot product
  // means it points the same way as the stored normal. i must be the first index of a triangle.
  auto windingAgrees = [](const Mesh& m, size_t i) {
    const Vector3 p0 = m.positions[m.indices[i]], p1 = m.positions[m.indices[i + 1]],
                  p2 = m.positions[m.indices[i + 2]];
    return Vector3::Dot(Vector3::Cross(p1 - p0, p2 - p0), m.normals[m.indices[i]]) > 0;
  };
  // Either sense is accepted for the source, but all its triangles must share it, so one flag can
  // stand for the whole mesh.
  const bool sourceWinding = windingAgrees(*w.box, 0);
  for (size_t i = 0; i < w.box->indices.size(); i += 3) ASSERT_EQ(windingAgrees(*w.box, i), sourceWinding);

  MeshRenderer* mirrored = w.Add({0, 0, 0}, w.red);
  // Edges (1,0,0) and (0,1,0) have the cross product +z; mirrored in x they give -z, while a +z
  // normal stays as it is.
  mirrored->transform().SetLocalScale({-1, 1, 1});
  w.batcher.Update();
  ASSERT_EQ(w.batcher.batchCount(), 1);
  const Mesh& m = w.batcher.batch(0).mesh;
  ASSERT_EQ(m.indices.size(), w.box->indices.size());
  for (size_t i = 0; i < m.indices.size(); i += 3) EXPECT_EQ(windingAgrees(m, i), sourceWinding) << "triangle " << i / 3;
}

// The same level drawn with and without batching: the same picture, fewer draw calls.
TEST(StaticBatcher, BatchedDrawingLooksTheSameWithFewerDrawCalls) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 160;
  config.height = 90;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
  GameObject* camObject = GameObject::Create("Camera");
  Camera* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color{0, 0, 0, 1};
  camObject->transform().SetPosition({6, 0, -12});
  auto red = BatchWorld::MakeMaterial(Color{0.9f, 0.2f, 0.2f, 1});
  auto blue = BatchWorld::MakeMaterial(Color{0.2f, 0.3f, 0.9f, 1});
  auto box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
  for (int i = 0; i < 12; ++i) {
    GameObject* go = GameObject::Create("Piece");
    go->transform().SetPosition({0.5f + static_cast<float>(i), (i % 3) - 1.0f, 0});  // all in one cell
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = box;
    // Six pieces of each colour, alternating, so neighbours never share a material.
    r->material = i % 2 ? red : blue;
    r->staticBatching = true;
  }
  std::vector<uint8_t> batched, single;
  StaticBatcher::Instance().SetEnabled(true);
  engine.Step(1);
  // Read before the next Step(), which replaces the last frame's count.
  const int batchedCalls = Renderer::Instance().drawCallsLastFrame();
  ASSERT_TRUE(Renderer::ReadPixels(batched));
  StaticBatcher::Instance().SetEnabled(false);
  engine.Step(1);
  const int singleCalls = Renderer::Instance().drawCallsLastFrame();
  ASSERT_TRUE(Renderer::ReadPixels(single));
  StaticBatcher::Instance().SetEnabled(true);
  Window::Close();

  // One call per material when batched, one per piece when not.
  EXPECT_EQ(batchedCalls, 2);
  EXPECT_EQ(singleCalls, 12);
  ASSERT_EQ(batched.size(), single.size());
  int differing = 0;
  // A channel counts as different when it is off by more than 6 of 255. At 160 x 90 with four
  // channels there are 57600 values, so fewer than 288 may differ.
  for (size_t i = 0; i < batched.size(); ++i) differing += std::abs(batched[i] - single[i]) > 6 ? 1 : 0;
  EXPECT_LT(differing, static_cast<int>(batched.size() / 200)) << "pictures differ in " << differing << " channels";
}
