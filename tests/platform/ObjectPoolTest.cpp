/*
 * Checks that a pool hands back used copies instead of making new ones, with parked copies kept
 * apart by template. A copy goes from Spawn to the caller, back through Recycle to an inactive
 * place under the pool, and out again at the next Spawn. A small component counts its lifecycle
 * calls, which shows whether a copy was reused or built anew. Further tests cover destroyed
 * copies, destroyed templates, objects the pool never made, and a warm cycle that must not
 * allocate memory.
 */
#include "engine/platform/ObjectPool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "AllocationCounter.h"

using engine::GameObject;
using engine::ObjectPool;
using engine::Vector3;

namespace {
// Counts its lifecycle calls, to tell a reused copy from a new one.
class Lifecycle : public engine::Behaviour {
 public:
  int awakeCount = 0, enableCount = 0, disableCount = 0;
  void Awake() override { ++awakeCount; }
  void OnEnable() override { ++enableCount; }
  void OnDisable() override { ++disableCount; }
};

class ObjectPoolTest : public testing::Test {
 protected:
  // The engine member is built before this body runs, so the runtime is ready when the template
  // and the pool are made. The position (1, 2, 0) is unusual on purpose, so a later test can
  // recognise a copy put back to its template's placement.
  ObjectPoolTest() {
    templ = GameObject::CreateTemplate("Coin");
    templ->AddComponent<Lifecycle>();
    templ->transform().SetLocalPosition(Vector3{1, 2, 0});
    pool = &ObjectPool::Main();
  }

  engine::HeadlessEngine engine;
  GameObject* templ = nullptr;
  ObjectPool* pool = nullptr;
};
}  // namespace

TEST_F(ObjectPoolTest, RecycledCopiesAreParkedAndHandedOutAgain) {
  EXPECT_EQ(&ObjectPool::Main(), pool) << "the pool of the scene is found again";
  GameObject* parent = GameObject::Create("HUD");

  GameObject* copy = pool->Spawn(*templ, &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, templ);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_TRUE(pool->IsSpawnedBy(*copy));
  // Moved away so that the later position check proves a reset; an untouched copy would pass
  // without one.
  copy->transform().SetLocalPosition(Vector3{9, 9, 9});

  pool->Recycle(*copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &pool->transform());
  EXPECT_EQ(pool->ParkedCount(*templ), 1);
  // If the second return parked the copy again, two later spawns would hand the same object to two
  // owners.
  pool->Recycle(*copy);  // a second return changes nothing
  EXPECT_EQ(pool->ParkedCount(*templ), 1);

  GameObject* again = pool->Spawn(*templ);
  EXPECT_EQ(again, copy);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->transform().parent(), nullptr);
  EXPECT_EQ(again->transform().localPosition(), (Vector3{1, 2, 0})) << "placed like a fresh copy";
  Lifecycle* hooks = again->GetComponent<Lifecycle>();
  // Woken once, since it is the same object. Enabled twice, once for each spawn, and disabled once
  // by the single recycle that took effect.
  EXPECT_EQ(hooks->awakeCount, 1);
  EXPECT_EQ(hooks->enableCount, 2);
  EXPECT_EQ(hooks->disableCount, 1);

  GameObject* another = pool->Spawn(*templ);
  EXPECT_NE(another, again) << "an empty pool makes a new copy";
}

TEST_F(ObjectPoolTest, PrewarmTopsUpAndSpawnsUseTheParkedCopies) {
  pool->Prewarm(*templ, 3);
  EXPECT_EQ(pool->ParkedCount(*templ), 3);
  // Three are already parked and two are asked for, so nothing is added.
  pool->Prewarm(*templ, 2);
  EXPECT_EQ(pool->ParkedCount(*templ), 3) << "prewarming is a minimum, not an addition";

  // A set drops duplicates, so a size of 3 proves that three different copies came out.
  std::set<GameObject*> spawned;
  for (int i = 0; i < 3; ++i) spawned.insert(pool->Spawn(*templ, Vector3{float(i), 0, 0}, engine::Quaternion::Identity()));
  EXPECT_EQ(spawned.size(), 3u);
  EXPECT_EQ(pool->ParkedCount(*templ), 0);
  for (GameObject* copy : spawned) {
    EXPECT_EQ(copy->GetComponent<Lifecycle>()->awakeCount, 1);
    EXPECT_TRUE(copy->activeInHierarchy());
  }
  GameObject* fourth = pool->Spawn(*templ, Vector3{5, 6, 0}, engine::Quaternion::Identity());
  EXPECT_EQ(spawned.count(fourth), 0u);
  EXPECT_EQ(fourth->transform().position(), (Vector3{5, 6, 0}));
}

TEST_F(ObjectPoolTest, TemplatesHaveSeparateParkingAndDestroyedCopiesAreSkipped) {
  GameObject* other = GameObject::CreateTemplate("Debris");
  pool->Prewarm(*templ, 1);
  pool->Prewarm(*other, 2);
  EXPECT_EQ(pool->ParkedCount(*templ), 1);
  EXPECT_EQ(pool->ParkedCount(*other), 2);

  GameObject* coin = pool->Spawn(*templ);
  // The coin template has this component and the debris one does not, so finding it shows that the
  // copy came from the right parking.
  EXPECT_NE(coin->GetComponent<Lifecycle>(), nullptr);
  pool->Recycle(*coin);
  // Destroyed while parked, outside the pool's control. After the step the pool must neither count
  // it nor hand it out.
  engine::Object::Destroy(coin);
  engine.Step();
  EXPECT_EQ(pool->ParkedCount(*templ), 0);
  GameObject* fresh = pool->Spawn(*templ);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
  EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(ObjectPoolTest, CopiesOfADestroyedTemplateAreNotKept) {
  // An ordinary scene object serves as the template here, so it can be destroyed while the pool
  // still has copies of it.
  GameObject* sceneTemplate = GameObject::Create("Indicator");
  sceneTemplate->SetActive(false);
  pool->Prewarm(*sceneTemplate, 2);
  GameObject* out = pool->Spawn(*sceneTemplate);
  // Both prewarmed copies are now out; this one goes back before the template dies and the other
  // after. A Ref turns false once its object is destroyed, so it can be tested safely where a
  // plain pointer could not.
  engine::Ref<GameObject> parked(pool->Spawn(*sceneTemplate));
  pool->Recycle(*parked);
  engine::Object::Destroy(sceneTemplate);
  engine.Step();

  pool->Spawn(*templ);  // a new template: the pool lets go of the dead one's copies
  engine::Ref<GameObject> given(out);
  // Its template is gone, so no later spawn could ask for this copy; it must be destroyed instead
  // of parked.
  pool->Recycle(*out);
  engine.Step();
  EXPECT_FALSE(parked);
  EXPECT_FALSE(given);
}

TEST_F(ObjectPoolTest, ObjectsNotFromThisPoolAreDestroyedWithAWarning) {
  GameObject* stranger = GameObject::Create("Stranger");
  engine::Ref<GameObject> strangerRef(stranger);
  // A copy of a pooled copy is not pooled itself.
  GameObject* copyOfCopy = engine::Object::Instantiate(*pool->Spawn(*templ));
  EXPECT_FALSE(pool->IsSpawnedBy(*copyOfCopy));

  engine::LogCapture capture;
  pool->Recycle(*stranger);
  pool->Recycle(*copyOfCopy);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "ObjectPool: 'Stranger' was not spawned by this pool; destroying it"));
  // One warning for the stranger and one for the copy of a copy.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
  engine.Step();
  EXPECT_FALSE(strangerRef) << "destroyed";
  // The pooled original is still out and neither rejected object was parked, so the count stays at
  // zero.
  EXPECT_EQ(pool->ParkedCount(*templ), 0);
}

TEST_F(ObjectPoolTest, TakingFromAWarmPoolAndGivingBackAllocateNothing) {
  constexpr int kCopies = 8;
  GameObject* parent = GameObject::Create("Effects");
  // As many copies as one round takes, so no spawn in the cycle has to build a new one.
  pool->Prewarm(*templ, kCopies);
  // A plain array, so the test's own bookkeeping adds nothing to the allocation count.
  GameObject* taken[kCopies];
  // Each round goes through both forms of Spawn, under a parent and at a position, and returns all
  // copies in between.
  auto cycle = [&] {
    for (GameObject*& copy : taken) copy = pool->Spawn(*templ, &parent->transform());
    for (GameObject* copy : taken) pool->Recycle(*copy);
    for (GameObject*& copy : taken) copy = pool->Spawn(*templ, Vector3{1, 1, 0}, engine::Quaternion::Identity());
    for (GameObject* copy : taken) pool->Recycle(*copy);
  };
  cycle();  // lets the engine's own lists reach their size
  engine.Step();

  {
    // Without this check a counter that never counted would let the test pass. The block ends
    // before the real counter starts, so the vector stays out of the measurement.
    AllocationCounter probe;
    std::vector<int> probeAllocation(4);
    ASSERT_GT(probe.Count(), 0) << "the counter must see allocations";
  }
  AllocationCounter counter;
  cycle();
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(pool->ParkedCount(*templ), kCopies);
}
