// Handles, finders, Instantiate and persistence of objects.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/HeadlessEngine.h"
#include "Probe.h"

using namespace engine;

namespace {

// Has no lifecycle hooks of its own. The value field only tells instances apart and shows whether
// a copy carried its data over.
struct Target : Behaviour {
  int value = 0;
};
// Adds no members, so it only tests type matching: a search for Target must also find a Derived,
// while a search for Derived must skip a plain Target.
struct Derived : Target {};

TEST(Ref, EmptyOnceDestructionTakesEffect) {
  HeadlessEngine engine;
  GameObject* go = GameObject::Create("X");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&go->transform());
  // The handle is to a component on the child, not on the destroyed root, so the test also proves
  // that destruction reaches down the hierarchy.
  Ref<Target> target(child->AddComponent<Target>());
  Ref<GameObject> object(go);

  // Destroy only marks the objects. Their memory stays valid until the frame ends, which is why go
  // and target may still be dereferenced below.
  Object::Destroy(go);
  EXPECT_TRUE(go->IsDestroyed());
  EXPECT_TRUE(target->IsDestroyed());  // children and components count as destroyed at once
  EXPECT_TRUE(target) << "the object lives until the end of the frame";
  // Ending the frame frees the marked objects. The raw pointers go and child dangle from here on,
  // so only the handles are asked.
  engine.Step();
  EXPECT_FALSE(target);
  EXPECT_FALSE(object);
  EXPECT_EQ(target.Get(), nullptr);
  EXPECT_TRUE(target == nullptr);
}

TEST(Ref, ImmediateDestroyAndSlotReuseNeverRevive) {
  HeadlessEngine engine;
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> old(a);
  uint32_t slot = old.slot();
  // Takes effect at once, with no Step in between, so the slot number had to be read from the
  // handle beforehand.
  Object::DestroyImmediate(a);
  EXPECT_FALSE(old);

  // The freed slot is handed out again with a new generation.
  GameObject* b = GameObject::Create("B");
  Ref<GameObject> fresh(b);
  // A GameObject brings its Transform along and both occupy slots, so the freed slot may go to
  // either part of B. Checking only the object would tie the test to the order of allocation.
  bool reused = fresh.slot() == slot || b->transform().refSlot() == slot;
  EXPECT_TRUE(reused);
  EXPECT_FALSE(old) << "an old handle must not see the slot's new occupant";
  EXPECT_EQ(fresh.Get(), b);
}

TEST(Ref, ConvertsToBaseAndCompares) {
  HeadlessEngine engine;
  Derived* d = GameObject::Create("X")->AddComponent<Derived>();
  Ref<Derived> derived(d);
  // Going from derived to base works by plain assignment. All three handles refer to the one
  // object d, so a write through asTarget shows up in d.
  Ref<Target> asTarget = derived;
  Ref<Component> asComponent(asTarget);
  EXPECT_EQ(asComponent.Get(), static_cast<Component*>(d));
  EXPECT_TRUE(asTarget == derived);
  asTarget->value = 7;
  EXPECT_EQ(d->value, 7);
  // Empties this handle alone and leaves the object alive, so the last check compares an empty
  // handle with one that still refers to d.
  asTarget.Reset();
  EXPECT_FALSE(asTarget);
  EXPECT_FALSE(asTarget == derived);
}

TEST(Finders, OnlyActiveAndNotDestroyed) {
  HeadlessEngine engine;
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->AddComponent<Target>()->value = 1;
  inactive->SetActive(false);
  GameObject* dying = GameObject::Create("Dying");
  dying->AddComponent<Target>()->value = 2;
  Object::Destroy(dying);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* disabled = GameObject::Create("Disabled");
  disabled->transform().SetParent(&parent->transform());
  Target* t3 = disabled->AddComponent<Target>();
  t3->value = 3;
  t3->SetEnabled(false);  // disabled components on active objects are found
  Derived* t4 = GameObject::Create("D")->AddComponent<Derived>();
  t4->value = 4;

  // Value 1 is skipped because its object is inactive, and value 2 because it is already marked
  // destroyed, although no Step has freed it yet. That leaves t3 as the first match.
  EXPECT_EQ(Object::FindObjectOfType<Target>(), t3);
  EXPECT_EQ(Object::FindObjectOfType<Derived>(), t4);
  std::vector<Target*> all;
  Object::FindObjectsOfType(all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], t3);
  EXPECT_EQ(all[1], t4);

  // Disabled keeps its own active flag, but an inactive parent makes it inactive in the hierarchy,
  // so t3 drops out and t4 becomes the first match.
  parent->SetActive(false);
  EXPECT_EQ(Object::FindObjectOfType<Target>(), t4);
  Object::DestroyImmediate(t4);
  EXPECT_EQ(Object::FindObjectOfType<Target>(), nullptr);
}

TEST(Finders, PersistentObjectsAreFoundAfterSceneChanges) {
  HeadlessEngine engine;
  // The next scene is built empty, so the manager is the only Target the search can return after
  // the load.
  SceneManager::RegisterScene("Next", [](Scene&) {});
  Target* manager = GameObject::Create("Manager")->AddComponent<Target>();
  // Given a component, it moves the whole GameObject that owns it to the persistent scene, and it
  // does so immediately.
  Object::DontDestroyOnLoad(manager);
  EXPECT_EQ(manager->gameObject().scene(), SceneManager::GetPersistentScene());
  EXPECT_EQ(SceneManager::GetPersistentScene()->name(), "DontDestroyOnLoad");
  ASSERT_TRUE(SceneManager::LoadScene("Next"));
  // Runs a full frame after the load, so the manager is checked after deferred destruction has
  // taken effect, not merely before it.
  engine.Step();
  EXPECT_EQ(Object::FindObjectOfType<Target>(), manager);
  EXPECT_FALSE(manager->IsDestroyed());
}

TEST(Finders, DontDestroyOnLoadRefusesChildren) {
  HeadlessEngine engine;
  LogCapture log;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&parent->transform());
  // Only root objects can be made persistent. A child is refused with one warning and stays in the
  // active scene.
  Object::DontDestroyOnLoad(child);
  EXPECT_EQ(child->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A component holding references into and out of its own hierarchy.
struct Holder : Behaviour {
  // The two Ref fields are not touched by RemapReferences below. The test's global remapper has to
  // redirect them.
  Ref<Target> inside;
  Ref<Target> outside;
  Target* rawInside = nullptr;
  // Tells live copies from templates. A template's count stays 0 and is copied as 0, so 1 on a
  // copy means exactly one Awake on that copy.
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  // Without this, the copied raw pointer would still lead to the Target inside the template.
  void RemapReferences(const InstantiateMap& map) override { map.Remap(rawInside); }
};

// The deleted copy constructor makes this a type Instantiate cannot duplicate. The default
// constructor must be spelled out, because declaring any constructor suppresses the implicit one.
struct NotCopyable : Component {
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
};

TEST(Instantiate, CopiesHierarchyAndRemapsReferences) {
  HeadlessEngine engine;
  // A live object outside the template, and so absent from the instantiate map. Remap must leave
  // references to it unchanged.
  Target* outsider = GameObject::Create("Outsider")->AddComponent<Target>();

  GameObject* templ = GameObject::CreateTemplate("Coin");
  templ->tag = "Pickup";
  templ->layer = 5;
  templ->transform().SetLocalPosition({1, 2, 0});
  GameObject* sparkle = GameObject::CreateTemplate("Sparkle");
  sparkle->transform().SetParent(&templ->transform(), false);
  sparkle->transform().SetLocalPosition({0, 1, 0});
  Target* innerTarget = sparkle->AddComponent<Target>();
  innerTarget->value = 9;
  GameObject* hidden = GameObject::CreateTemplate("Hidden");
  hidden->transform().SetParent(&templ->transform(), false);
  hidden->SetActive(false);
  Holder* holder = templ->AddComponent<Holder>();
  holder->inside = innerTarget;
  holder->outside = outsider;
  holder->rawInside = innerTarget;

  EXPECT_EQ(holder->awakeCount, 0) << "templates get no lifecycle calls";
  EXPECT_EQ(Object::FindObjectOfType<Holder>(), nullptr) << "templates are not found";

  int remapperCalls = 0;
  // The remapper is shared by all Instantiate calls and runs once for each copied component here.
  // Transforms are not counted, hence 2 calls for a hierarchy of three objects.
  Object::SetInstantiateRemapper([&](Component& copy, const InstantiateMap& map) {
    ++remapperCalls;
    if (auto* h = dynamic_cast<Holder*>(&copy)) {
      map.Remap(h->inside);
      map.Remap(h->outside);
    }
  });
  GameObject* copy = Object::Instantiate(*templ);
  // The lambda captures a local by reference, so it must be removed before this test returns or a
  // later Instantiate would call it with a dead counter.
  Object::SetInstantiateRemapper({});

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Coin(Clone)");
  EXPECT_EQ(copy->tag, "Pickup");
  EXPECT_EQ(copy->layer, 5);
  EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 0));
  ASSERT_EQ(copy->transform().childCount(), 2);
  Transform* sparkleCopy = copy->transform().Find("Sparkle");
  ASSERT_NE(sparkleCopy, nullptr);
  // The local offsets add up: (1,2,0) of the root plus (0,1,0) of the child gives (1,3,0).
  EXPECT_EQ(sparkleCopy->position(), Vector3(1, 3, 0));
  EXPECT_FALSE(copy->transform().Find("Hidden")->gameObject().activeSelf());

  Holder* h = copy->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, holder);
  Target* copiedTarget = sparkleCopy->gameObject().GetComponent<Target>();
  EXPECT_EQ(copiedTarget->value, 9);
  EXPECT_EQ(h->inside.Get(), copiedTarget) << "references into the template point at the copy";
  EXPECT_EQ(h->rawInside, copiedTarget);
  EXPECT_EQ(h->outside.Get(), outsider) << "references out of the template stay";
  EXPECT_EQ(h->awakeCount, 1);
  EXPECT_EQ(remapperCalls, 2);  // Holder and Target
  EXPECT_EQ(holder->awakeCount, 0);

  // Placed and parented copies.
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  // An explicit position is in world space even with a parent. With the parent at x = 10 the copy
  // still lands at (0,5,0), so its local x is -10.
  GameObject* placed = Object::Instantiate(*templ, Vector3(0, 5, 0), Quaternion::Identity(), &parent->transform());
  EXPECT_EQ(placed->transform().parent(), &parent->transform());
  EXPECT_EQ(placed->transform().position(), Vector3(0, 5, 0));
  // Without a position the template's local one is kept relative to the parent: (10,0,0) + (1,2,0)
  // = (11,2,0).
  GameObject* local = Object::Instantiate(*templ, &parent->transform());
  EXPECT_EQ(local->transform().position(), Vector3(11, 2, 0));

  // Copying a component gives the copy of that component.
  Target* targetCopy = Object::Instantiate(*innerTarget);
  ASSERT_NE(targetCopy, nullptr);
  // The copy starts at the object owning the component, so the name comes from Sparkle and not
  // from the template's root.
  EXPECT_EQ(targetCopy->gameObject().name, "Sparkle(Clone)");
}

TEST(Instantiate, LeavesOutComponentsThatCannotBeCopied) {
  HeadlessEngine engine;
  LogCapture log;
  GameObject* templ = GameObject::CreateTemplate("T");
  templ->AddComponent<NotCopyable>();
  templ->AddComponent<Target>();
  // One component that cannot be copied does not fail the whole call: it is logged as an error and
  // left out, and the rest are copied.
  GameObject* copy = Object::Instantiate(*templ);
  EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
  EXPECT_NE(copy->GetComponent<Target>(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Registry, CreatesRegisteredTypesByName) {
  HeadlessEngine engine;
  ComponentRegistry::Register<Target>("TestTarget");
  EXPECT_TRUE(ComponentRegistry::Has("TestTarget"));
  // A conversion of the text alone: "::" becomes ".". This test registers no type of that name.
  EXPECT_EQ(ComponentRegistry::DottedName("QXiOSKit::GameCenterManager"), "QXiOSKit.GameCenterManager");
  GameObject* go = GameObject::Create("X");
  Component* c = go->AddComponent("TestTarget");
  // The call returns a plain Component pointer, so the cast proves that the registered type was
  // really created.
  ASSERT_NE(dynamic_cast<Target*>(c), nullptr);
  EXPECT_TRUE(c->awakeCalled());
  EXPECT_EQ(ComponentRegistry::NameOf(*c), "TestTarget");

  LogCapture log;
  EXPECT_EQ(go->AddComponent("NoSuchType"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AddComponent: unknown component type 'NoSuchType' (on 'X')."));
}

TEST(Hierarchy, GetComponentVariantsRespectActivity) {
  HeadlessEngine engine;
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->transform().SetParent(&root->transform());
  b->transform().SetParent(&a->transform());
  // Added before the component on A on purpose: the results below list ta first, which shows that
  // the search follows the hierarchy and not the order of creation.
  Target* tb = b->AddComponent<Target>();
  Derived* ta = a->AddComponent<Derived>();

  EXPECT_EQ(root->GetComponentInChildren<Target>(), ta);
  std::vector<Target*> found;
  root->GetComponentsInChildren(found);
  EXPECT_EQ(found, (std::vector<Target*>{ta, tb}));
  // The upward search begins at the component's own object. Target is therefore found on B itself,
  // while Derived is found one level up on A.
  EXPECT_EQ(tb->GetComponentInParent<Derived>(), ta);
  EXPECT_EQ(tb->GetComponentInParent<Target>(), tb);

  // Makes B inactive too, so nothing below the root is found unless the extra argument asks for
  // inactive objects.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Target>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Target>(true), ta);
  // The vector still holds two entries from the earlier call. A size of 2 rather than 4 shows that
  // the results replace the old contents.
  root->GetComponentsInChildren(found, true);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_EQ(tb->GetComponentInParent<Derived>(), nullptr);
  EXPECT_EQ(tb->GetComponentInParent<Derived>(true), ta);
}

}  // namespace

namespace {

TEST(Finders, GameObjectsByNamePathAndTag) {
  HeadlessEngine engine;
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* pause = GameObject::Create("Pause");
  pause->transform().SetParent(&canvas->transform());
  pause->tag = "Menu";
  // Shares both name and tag with the object under Canvas but is inactive, so no lookup below may
  // return it.
  GameObject* hidden = GameObject::Create("Pause");
  hidden->tag = "Menu";
  hidden->SetActive(false);
  GameObject* other = GameObject::Create("Other");
  other->tag = "Menu";

  EXPECT_EQ(GameObject::Find("Pause"), pause);
  EXPECT_EQ(GameObject::Find("Canvas/Pause"), pause);
  // Both names exist, but the path also demands that Pause be a child of Other.
  EXPECT_EQ(GameObject::Find("Other/Pause"), nullptr);
  EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Menu"), pause);
  std::vector<GameObject*> tagged;
  GameObject::FindGameObjectsWithTag("Menu", tagged);
  EXPECT_EQ(tagged, (std::vector<GameObject*>{pause, other}));
  // Now both objects called Pause are inactive, one through its parent and one by itself.
  canvas->SetActive(false);
  EXPECT_EQ(GameObject::Find("Pause"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(GameObject::Find("Canvas/Pause"), nullptr);
}

}  // namespace

namespace {

// Prefab instances inside a scene document: copied into the scene being built, woken with it.
TEST(Instantiate, IntoASceneBeingBuiltWakesWithTheScene) {
  HeadlessEngine engine;
  GameObject* templ = GameObject::CreateTemplate("Prefab");
  templ->AddComponent<Holder>();
  Holder* inBuild = nullptr;
  // Starts at -1 so that a builder that never ran cannot pass for an Awake count of 0.
  int awakeDuringBuild = -1;
  SceneManager::RegisterScene("Level", [&](Scene& s) {
    GameObject* copy = Object::InstantiateInScene(*templ, &s);
    inBuild = copy->GetComponent<Holder>();
    awakeDuringBuild = inBuild->awakeCount;
  });
  // Runs the builder and then wakes the scene before returning, so the count goes from 0 to 1
  // without a Step.
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  EXPECT_EQ(awakeDuringBuild, 0);
  EXPECT_EQ(inBuild->awakeCount, 1);
  EXPECT_EQ(inBuild->gameObject().scene()->name(), "Level");

  // A copy under a template parent is a template itself.
  GameObject* holder = GameObject::CreateTemplate("Holder");
  GameObject* nested = Object::Instantiate(*templ, &holder->transform());
  EXPECT_TRUE(nested->isTemplate());
  EXPECT_EQ(nested->GetComponent<Holder>()->awakeCount, 0);
  // No template parent this time: the template's own scene as the destination is enough to make
  // the copy a template.
  GameObject* inTemplates = Object::InstantiateInScene(*templ, templ->scene());
  EXPECT_TRUE(inTemplates->isTemplate());

  GameObject* live = Object::Instantiate(*templ);
  Scene* other = SceneManager::CreateScene("Other");
  EXPECT_TRUE(SceneManager::MoveGameObjectToScene(live, other));
  EXPECT_EQ(live->scene(), other);
  LogCapture log;
  // Templates may not be moved into an ordinary scene. The call returns false and logs one error,
  // whereas the live copy above was accepted.
  EXPECT_FALSE(SceneManager::MoveGameObjectToScene(templ, other));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace

namespace {

// A GameObject made directly (not through Create) belongs to no scene: its components get no
// calls, and freeing it leaves nothing behind in the frame loop.
TEST(Hierarchy, DirectlyMadeObjectsStayOutOfTheFrame) {
  HeadlessEngine engine;
  // The trace is shared by all tests using probes, so entries left by earlier ones must go first.
  probe::Trace().clear();
  {
    GameObject loose("Loose");
    // Frame calls are recorded as well, so the empty trace at the end rules out Update along with
    // Awake and OnDestroy.
    probe::AddProbe(&loose, "loose", true);
    engine.Step();
  }
  engine.Step(2);  // the sanitizer catches a freed component left in the frame lists
  EXPECT_TRUE(probe::Trace().empty());
}

}  // namespace
