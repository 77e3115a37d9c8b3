// Lifecycle order: which hooks run, in which order, for the ways objects come and go.
#include <gtest/gtest.h>

#include "engine/base/Runtime.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/HeadlessEngine.h"
#include "Probe.h"

using namespace engine;
using probe::AddProbe;
using probe::Probe;
using probe::Trace;

namespace {

// Behaviours with some of the frame hooks: the others are the empty defaults, which take the
// component off those phases' lists.
struct UpdateOnly : engine::Behaviour {
  explicit UpdateOnly(std::string label_) : label(std::move(label_)) {}
  std::string label;
  void Update() override { probe::Mark(label + ".Update"); }
};
struct LateOnly : engine::Behaviour {
  explicit LateOnly(std::string label_) : label(std::move(label_)) {}
  std::string label;
  void LateUpdate() override { probe::Mark(label + ".LateUpdate"); }
};

// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
// `expected` is the whole trace since it was last cleared, which some cases do themselves after
// setting up.
struct LifecycleCase {
  const char* name;
  std::function<void(HeadlessEngine&)> run;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// The trace is shared by the program, so it is cleared first. It is compared while the engine is
// still alive, which is why the expected lists do not include the calls made by tearing down what
// is left.
TEST_P(Lifecycle, HooksRunInOrder) {
  HeadlessEngine engine;
  Trace().clear();
  GetParam().run(engine);
  EXPECT_EQ(Trace(), GetParam().expected);
}

// Passing true as AddProbe's third argument makes the probe record its frame hooks as well, so
// probes without it show up only with Awake, OnEnable, Start, OnDisable and OnDestroy. A run's
// first frame has no FixedUpdate in these traces; it appears from the second frame on.
const LifecycleCase kCases[] = {
    {"SceneLoadAwakesPerObjectAfterAllExist",
     [](HeadlessEngine& e) {
       // Nothing awakes while this callback builds the scene. Afterwards each component gets Awake
       // and OnEnable as a pair before the next one has its turn, in order of creation.
       SceneManager::RegisterScene("Doc", [](Scene& s) {
         GameObject* a = GameObject::Create("A", &s);
         AddProbe(a, "a1", true);
         AddProbe(a, "a2");
         GameObject* b = GameObject::Create("B", &s);
         b->transform().SetParent(&a->transform());
         AddProbe(b, "b", true);
       });
       SceneManager::LoadScene("Doc");
       probe::Mark("loaded");
       e.Step();
     },
     {"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable", "loaded", "a1.Start",
      "a2.Start", "b.Start", "a1.Update", "b.Update", "a1.LateUpdate", "b.LateUpdate"}},
    {"AddedAtRunTimeAwakesAtOnceStartsNextFrame",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       AddProbe(go, "x", true);
       probe::Mark("added");
       e.Step();
     },
     {"x.Awake", "x.OnEnable", "added", "x.Start", "x.Update", "x.LateUpdate"}},
    {"AddedDuringUpdateStartsInTheNextFrame",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       Probe* spawner = AddProbe(go, "s");
       spawner->onUpdate = [](Probe& self) {
         // Without the check on the frame count, the second frame's Update would add another
         // probe. The new one awakes inside the first frame's Update, and its Start comes before
         // the next frame's FixedUpdate.
         if (engine::Time::frameCount() == 1) AddProbe(&self.gameObject(), "late", true);
       };
       e.Step(2);
     },
     {"s.Awake", "s.OnEnable", "s.Start", "late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate",
      "late.Update", "late.LateUpdate"}},
    {"StartsInactiveAwakesOnFirstActivation",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       go->SetActive(false);
       AddProbe(go, "x");
       e.Step();
       probe::Mark("activate");
       go->SetActive(true);
       // Going off and on again before a frame has run repeats OnDisable and OnEnable but not
       // Awake, and the pending Start still comes just once.
       go->SetActive(false);
       go->SetActive(true);
       e.Step();
     },
     {"activate", "x.Awake", "x.OnEnable", "x.OnDisable", "x.OnEnable", "x.Start"}},
    {"DisabledBehaviourAwakesButStartsOnlyWhenEnabled",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       Probe* p;
       {
         // The batch holds back Awake until the block ends, so the probe is already disabled by
         // then and gets no OnEnable. Without the batch it would awake and be enabled inside
         // AddProbe, as the waiting components case further down shows.
         CreationBatch batch;
         p = AddProbe(go, "x");
         p->SetEnabled(false);
       }
       e.Step();
       probe::Mark("enable");
       p->SetEnabled(true);
       e.Step();
       p->SetEnabled(false);
     },
     {"x.Awake", "enable", "x.OnEnable", "x.Start", "x.OnDisable"}},
    {"DeactivatedParentDisablesChildren",
     [](HeadlessEngine& e) {
       GameObject* parent = GameObject::Create("P");
       GameObject* child = GameObject::Create("C");
       child->transform().SetParent(&parent->transform());
       AddProbe(parent, "p");
       AddProbe(child, "c", true);
       e.Step();
       parent->SetActive(false);
       e.Step();  // no Update for the inactive child
       // The child's own flag stays on while its parent is off, which is why it comes back by
       // itself when the parent is activated again.
       EXPECT_FALSE(child->activeInHierarchy());
       EXPECT_TRUE(child->activeSelf());
       parent->SetActive(true);
     },
     {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start", "c.Update", "c.LateUpdate",
      "p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
    {"DestroyDuringUpdateTakesEffectAtEndOfFrame",
     [](HeadlessEngine& e) {
       GameObject* x = GameObject::Create("X");
       // After asking to be destroyed, x gets no LateUpdate in that frame, while y runs on as
       // usual. OnDisable and OnDestroy of x follow once y's LateUpdate is done.
       AddProbe(x, "x", true)->onUpdate = [](Probe& self) { Object::Destroy(&self.gameObject()); };
       GameObject* y = GameObject::Create("Y");
       AddProbe(y, "y", true);
       Trace().clear();
       e.Step();
       e.Step();
     },
     {"x.Start", "y.Start", "x.Update", "y.Update", "y.LateUpdate", "x.OnDisable", "x.OnDestroy",
      "y.FixedUpdate", "y.Update", "y.LateUpdate"}},
    {"DestroyParentTakesChildren",
     [](HeadlessEngine& e) {
       GameObject* parent = GameObject::Create("P");
       GameObject* child = GameObject::Create("C");
       child->transform().SetParent(&parent->transform());
       AddProbe(parent, "p");
       AddProbe(child, "c");
       Trace().clear();
       // The whole tree is disabled before the first OnDestroy runs, parent ahead of child in both
       // rounds. Neither probe gets Start, because the request came before their first frame.
       Object::Destroy(parent);
       e.Step();
       EXPECT_EQ(Runtime::liveObjectCount(), 0);
     },
     {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
    {"DestroyComponentRemovesOnlyIt",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       Probe* a = AddProbe(go, "a");
       AddProbe(go, "b");
       Trace().clear();
       // The other probe starts as normal in this frame, whereas the one marked for removal never
       // does.
       Object::Destroy(a);
       e.Step();
       EXPECT_EQ(go->componentCount(), 2);  // Transform and b
       EXPECT_EQ(go->GetComponent<Probe>()->label, "b");
     },
     {"b.Start", "a.OnDisable", "a.OnDestroy"}},
    {"DelayedDestroyWaitsForScaledTime",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       AddProbe(go, "x");
       Trace().clear();
       Object::Destroy(go, 0.1f);
       e.Step(5);  // 0.083 s
       EXPECT_FALSE(go->IsDestroyed());
       probe::Mark("still here");
       // Steps over the sixth frame, where 6 / 60 s equals the delay and rounding would decide the
       // outcome.
       e.Step(2);  // 0.117 s
     },
     {"x.Start", "still here", "x.OnDisable", "x.OnDestroy"}},
    {"DestroyRequestedByOnDestroyWaitsOneFrame",
     [](HeadlessEngine& e) {
       GameObject* second = GameObject::Create("Second");
       AddProbe(second, "second");
       struct Chain : Behaviour {
         GameObject* next = nullptr;
         // Runs while the frame's destroyed objects are being taken down. The request made here
         // has to wait for the next frame's end instead of joining the round in progress.
         void OnDestroy() override { Object::Destroy(next); }
       };
       GameObject* first = GameObject::Create("First");
       first->AddComponent<Chain>()->next = second;
       e.Step();
       Trace().clear();
       Object::Destroy(first);
       e.Step();
       probe::Mark("frame end");
       // The object already counts as destroyed once the request is made, although its OnDisable
       // and OnDestroy are still to come. With a delay, as in the case above, that changes only
       // after the time is up.
       EXPECT_TRUE(second->IsDestroyed());
       e.Step();
     },
     {"frame end", "second.OnDisable", "second.OnDestroy"}},
    {"WaitingComponentsStartWhenEnabledFramesLater",
     [](HeadlessEngine& e) {
       GameObject* a = GameObject::Create("A");
       // Awake and OnEnable have already run inside AddProbe, so disabling now adds an OnDisable.
       // Start stays pending through the idle frames until the probe is enabled.
       AddProbe(a, "a")->SetEnabled(false);
       GameObject* b = GameObject::Create("B");
       b->SetActive(false);
       AddProbe(b, "b");
       e.Step(3);
       probe::Mark("idle");
       a->GetComponent<Probe>()->SetEnabled(true);
       e.Step();
       probe::Mark("a on");
       b->SetActive(true);
       e.Step();
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "idle", "a.OnEnable", "a.Start", "a on", "b.Awake", "b.OnEnable",
      "b.Start"}},
    {"HooksLeftAtTheirDefaultStayOffWhileOthersKeepOrder",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       go->AddComponent<UpdateOnly>("u");
       go->AddComponent<LateOnly>("l");
       AddProbe(go, "p", true);
       UpdateOnly* last = go->AddComponent<UpdateOnly>("v");
       e.Step();
       probe::Mark("off");
       // Within a phase the calls follow the order in which components were added: u, p, v for
       // Update and l, p for LateUpdate. Taking v out and putting it back must leave the others in
       // their places.
       last->SetEnabled(false);
       e.Step();
       probe::Mark("on");
       last->SetEnabled(true);
       // Requested before the frame starts, so l misses even this frame's LateUpdate.
       Object::Destroy(go->GetComponent<LateOnly>());
       e.Step();
     },
     {"p.Awake", "p.OnEnable", "p.Start", "u.Update", "p.Update", "v.Update", "l.LateUpdate", "p.LateUpdate",
      "off", "p.FixedUpdate", "u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate",
      "on", "p.FixedUpdate", "u.Update", "p.Update", "v.Update", "p.LateUpdate"}},
    {"TemplatesGetFrameCallsOnlyOnceTheyMoveIntoALiveScene",
     [](HeadlessEngine& e) {
       // A template is not part of a live scene, so its probe does not even awake during the first
       // two frames. Once it hangs below a live object, it catches up with Awake, OnEnable and
       // Start and then runs after l in each phase.
       GameObject* templ = GameObject::CreateTemplate("T");
       AddProbe(templ, "t", true);
       GameObject* live = GameObject::Create("L");
       AddProbe(live, "l", true);
       e.Step(2);
       probe::Mark("moved");
       templ->transform().SetParent(&live->transform());
       e.Step();
     },
     {"l.Awake", "l.OnEnable", "l.Start", "l.Update", "l.LateUpdate", "l.FixedUpdate", "l.Update", "l.LateUpdate",
      "moved", "t.Awake", "t.OnEnable", "t.Start", "l.FixedUpdate", "t.FixedUpdate", "l.Update", "t.Update",
      "l.LateUpdate", "t.LateUpdate"}},
    {"NeverAwokenObjectsGetNoOnDestroy",
     [](HeadlessEngine& e) {
       GameObject* go = GameObject::Create("X");
       // The probe never awakes, so destroying it must stay silent: neither OnDisable nor
       // OnDestroy is recorded.
       go->SetActive(false);
       AddProbe(go, "x");
       Object::Destroy(go);
       e.Step();
     },
     {}},
};

// The lambda names each test after its case. Without it GoogleTest would number them, and adding a
// case in the middle would shift the names.
INSTANTIATE_TEST_SUITE_P(Base, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

// In a scene load, every object exists (and can be found) before the first Awake.
TEST(LifecycleLoad, AwakeSeesObjectsCreatedLaterInTheDocument) {
  HeadlessEngine engine;
  struct Late : Behaviour {};
  bool sawLate = false;
  SceneManager::RegisterScene("Doc", [&](Scene& s) {
    // The hook is assigned after AddProbe has returned, which works because a scene load holds
    // Awake back until the callback is done. `Second` is created later still and must be found all
    // the same.
    AddProbe(GameObject::Create("First", &s), "first")->onAwake = [&](Probe&) {
      sawLate = Object::FindObjectOfType<Late>() != nullptr;
    };
    GameObject::Create("Second", &s)->AddComponent<Late>();
  });
  ASSERT_TRUE(SceneManager::LoadScene("Doc"));
  EXPECT_TRUE(sawLate);
}

// Tearing the runtime down runs OnDisable and OnDestroy of what is still alive.
TEST(LifecycleLoad, ResetDestroysLiveObjects) {
  Trace().clear();
  {
    // The block ends the engine's life before the trace is read, since it is the engine's
    // destruction that brings the last four calls.
    HeadlessEngine engine;
    AddProbe(GameObject::Create("X"), "x");
    // Surviving scene loads does not exempt an object from teardown: it is destroyed along with
    // the rest, here after x.
    Object::DontDestroyOnLoad(AddProbe(GameObject::Create("Keep"), "keep"));
  }
  EXPECT_EQ(Trace(), (std::vector<std::string>{"x.Awake", "x.OnEnable", "keep.Awake", "keep.OnEnable", "x.OnDisable",
                                               "x.OnDestroy", "keep.OnDisable", "keep.OnDestroy"}));
}

}  // namespace

namespace {

// OnDestroy that makes another object, forever: teardown must still end, and the objects it
// does tear down get their calls.
struct Respawner : Behaviour {
  // Static because the count runs across different objects and is read after the engine is gone.
  // It has to be reset before a run.
  static inline int destroyed = 0;
  void OnDestroy() override {
    ++destroyed;
    GameObject::Create("Again")->AddComponent<Respawner>();
  }
};

TEST(LifecycleLoad, TeardownEndsEvenWhenOnDestroyKeepsCreating) {
  Respawner::destroyed = 0;
  {
    HeadlessEngine engine;
    GameObject::Create("First")->AddComponent<Respawner>();
    engine.Step();
  }
  // At least the first object and one replacement must get OnDestroy. The upper limit shows that
  // teardown gives up after a few rounds instead of chasing new objects for ever.
  EXPECT_GE(Respawner::destroyed, 2);
  EXPECT_LE(Respawner::destroyed, 8);
  // A new engine must start empty, with none of the objects made during the previous teardown left
  // over.
  HeadlessEngine fresh;
  EXPECT_EQ(Runtime::liveObjectCount(), 0);
  EXPECT_EQ(Object::FindObjectOfType<Respawner>(), nullptr);
}

}  // namespace
