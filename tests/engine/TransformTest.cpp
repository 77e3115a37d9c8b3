// Transform: world placement through parents, re-parenting, paths and sibling order.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/HeadlessEngine.h"
#include "Probe.h"

using namespace engine;

namespace {

TEST(Transform, WorldValuesFollowParents) {
  HeadlessEngine engine;
  Transform& parent = GameObject::Create("Parent")->transform();
  Transform& child = GameObject::Create("Child")->transform();
  child.SetParent(&parent);
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Quaternion::Euler(0, 0, 90));
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({1, 0, 0});
  EXPECT_EQ(child.position(), Vector3(10, 2, 0));
  EXPECT_EQ(child.lossyScale(), Vector3(2, 2, 2));
  EXPECT_EQ(child.right(), Vector3(0, 1, 0));
  EXPECT_EQ(parent.InverseTransformPoint(child.position()), Vector3(1, 0, 0));
  EXPECT_EQ(parent.TransformDirection(Vector3::right()), Vector3::up());

  // Moving the parent later moves the cached child.
  parent.SetPosition({0, 0, 0});
  EXPECT_EQ(child.position(), Vector3(0, 2, 0));
  child.SetPosition({5, 5, 0});
  EXPECT_EQ(child.localPosition(), Vector3(2.5f, -2.5f, 0));
  child.Translate({1, 0, 0}, false);
  EXPECT_EQ(child.position(), Vector3(6, 5, 0));
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
  HeadlessEngine engine;
  Transform& a = GameObject::Create("A")->transform();
  Transform& b = GameObject::Create("B")->transform();
  a.SetPosition({3, 0, 0});
  b.SetPosition({1, 1, 0});
  b.SetParent(&a, true);
  EXPECT_EQ(b.position(), Vector3(1, 1, 0));
  EXPECT_EQ(b.localPosition(), Vector3(-2, 1, 0));
  b.SetParent(nullptr, false);
  EXPECT_EQ(b.position(), Vector3(-2, 1, 0));
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_EQ(b.GetSiblingIndex(), 1) << "back among the scene's roots, at the end";

  LogCapture log;
  b.SetParent(&a);
  a.SetParent(&b);  // a cycle: refused
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Transform, FindAndSiblingOrder) {
  HeadlessEngine engine;
  Transform& root = GameObject::Create("Root")->transform();
  for (const char* name : {"A", "B", "C"}) GameObject::Create(name)->transform().SetParent(&root);
  GameObject::Create("Deep")->transform().SetParent(root.Find("B"));
  EXPECT_EQ(root.Find("B/Deep")->gameObject().name, "Deep");
  EXPECT_EQ(root.Find("B/Nope"), nullptr);
  EXPECT_EQ(root.Find("Deep"), nullptr) << "only direct children at each step";
  EXPECT_EQ(root.Find("B/Deep")->root(), &root);

  root.Find("C")->SetAsFirstSibling();
  root.Find("A")->SetSiblingIndex(1);
  std::string order;
  for (int i = 0; i < root.childCount(); ++i) order += root.GetChild(i)->gameObject().name;
  EXPECT_EQ(order, "CAB");
}

TEST(Transform, MovingUnderAnInactiveParentDeactivatesAndChangesScene) {
  HeadlessEngine engine;
  probe::Trace().clear();
  Scene* other = SceneManager::CreateScene("Other");
  GameObject* off = GameObject::Create("Off", other);
  off->SetActive(false);
  GameObject* go = GameObject::Create("Go");
  probe::AddProbe(go, "go");
  go->transform().SetParent(&off->transform());
  EXPECT_EQ(go->scene(), other);
  EXPECT_FALSE(go->activeInHierarchy());
  go->transform().SetParent(nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_EQ(probe::Trace(), (std::vector<std::string>{"go.Awake", "go.OnEnable", "go.OnDisable", "go.OnEnable"}));
}

}  // namespace

namespace {

// Counts the changes it hears of; watches again only when asked.
class ChangeCounter : public TransformWatcher {
 public:
  int heard = 0;
  void TransformChanged() override { ++heard; }
};

TEST(Transform, WatchersHearTheFirstChangeAfterEachWatchOnly) {
  HeadlessEngine engine;
  Transform& parent = GameObject::Create("Parent")->transform();
  Transform& child = GameObject::Create("Child")->transform();
  child.SetParent(&parent);
  ChangeCounter counter;

  // A pose changed and not read since is told at once: marking would stop above it.
  child.Watch(counter);
  EXPECT_EQ(counter.heard, 1);
  EXPECT_FALSE(counter.watching());

  // Read, watched: the parent's moves reach it once until it watches again.
  (void)child.position();
  child.Watch(counter);
  EXPECT_TRUE(counter.watching());
  parent.SetPosition({1, 0, 0});
  parent.SetPosition({2, 0, 0});
  EXPECT_EQ(counter.heard, 2);
  EXPECT_FALSE(counter.watching());
  // Not read since: the next watch hears at once, even though only the parent moved.
  child.Watch(counter);
  EXPECT_EQ(counter.heard, 3);

  // Own scale, and a re-parenting, are changes too; an ended watch hears nothing.
  (void)child.position();
  child.Watch(counter);
  child.SetLocalScale({2, 2, 2});
  EXPECT_EQ(counter.heard, 4);
  (void)child.position();
  child.Watch(counter);
  child.Unwatch(counter);
  child.SetParent(nullptr);
  EXPECT_EQ(counter.heard, 4);

  // Several watchers on one transform; a watcher that goes first, or a transform that does.
  ChangeCounter second;
  {
    ChangeCounter brief;
    (void)child.position();
    child.Watch(counter);
    child.Watch(second);
    child.Watch(brief);
  }
  child.SetPosition({5, 0, 0});
  EXPECT_EQ(counter.heard, 5);
  EXPECT_EQ(second.heard, 1);
  (void)child.position();
  child.Watch(counter);
  Object::DestroyImmediate(&child.gameObject());
  engine.Step(1);  // the object's memory goes at the end of the frame
  EXPECT_FALSE(counter.watching());
}

}  // namespace
