// Scene loading: replace, add, persistent objects, background loads, unknown names.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/platform/HeadlessEngine.h"
#include "Probe.h"

using namespace engine;
using probe::AddProbe;
using probe::Probe;
using probe::Trace;

namespace {

// GoogleTest builds a new fixture for every test, so the engine member is already running when
// SetUp registers the scenes and is torn down after the test body.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Trace().clear();
    for (const char* name : {"A", "B", "C"}) {
      // The builder runs at a later load, when this loop is long over, so it captures its own copy
      // of the label. For "A" it makes the object "ARoot", whose probe leaves marks such as
      // "A.Awake".
      std::string label = name;
      SceneManager::RegisterScene(name, [label](Scene& s) { AddProbe(GameObject::Create(label + "Root", &s), label); });
    }
  }
  HeadlessEngine engine;
};

TEST_F(Scenes, SingleReplacesAllButThePersistentScene) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  Probe* keep = AddProbe(GameObject::Create("Keep"), "keep");
  // Keep was created in the active scene A, so without this call the single load of C would
  // destroy it along with A.
  Object::DontDestroyOnLoad(keep);
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  engine.Step();
  // The frame before this lets the pending Start calls run, so the cleared trace will hold nothing
  // but the marks of the next load.
  Trace().clear();

  std::vector<std::string> events;
  // The handlers are added after A and B have loaded, so events records the load of C alone.
  SceneManager::sceneUnloaded.Add([&](Scene* s) { events.push_back("unloaded " + s->name()); });
  SceneManager::sceneLoaded.Add([&](Scene* s, LoadSceneMode m) {
    events.push_back("loaded " + s->name() + (m == LoadSceneMode::Single ? " single" : " additive"));
  });
  ASSERT_TRUE(SceneManager::LoadScene("C"));
  // Old objects go first, then the new scene wakes up; Start waits for the next frame.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "C.Awake",
                                               "C.OnEnable"}));
  EXPECT_EQ(events, (std::vector<std::string>{"unloaded A", "unloaded B", "loaded C single"}));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
  EXPECT_EQ(SceneManager::GetSceneByName("A"), nullptr);
  // The kept probe is alive as well, yet the search returns the one in the newly loaded scene.
  EXPECT_EQ(Object::FindObjectOfType<Probe>()->label, "C");
  engine.Step();
  EXPECT_EQ(Trace().back(), "C.Start");
  EXPECT_FALSE(keep->IsDestroyed());
  // The persistent scene counts as loaded although sceneCount above leaves it out.
  EXPECT_TRUE(keep->gameObject().scene()->isLoaded());
}

TEST_F(Scenes, AdditiveKeepsTheActiveScene) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "A");
  EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "B");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_EQ(GameObject::Create("New")->scene()->name(), "A") << "new objects go to the active scene";

  // B has to be the active scene here, or unloading it would not show that the active role falls
  // back to A.
  ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("B")));
  ASSERT_TRUE(SceneManager::UnloadScene("B"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  // No frame has run since UnloadScene, so the objects were destroyed within the call itself.
  EXPECT_EQ(Trace().back(), "B.OnDestroy");

  LogCapture log;
  EXPECT_FALSE(SceneManager::UnloadScene("A")) << "the last scene stays";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unloading the last loaded scene 'A' is not supported."));
}

TEST_F(Scenes, UnknownNamesChangeNothing) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::HasScene("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // An unknown name still yields an operation, already done and failed before any frame, so code
  // that waits on it cannot hang.
  AsyncOperation* op = SceneManager::LoadSceneAsync("Nowhere");
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  // One error comes from LoadScene and one from LoadSceneAsync; asking HasScene logs nothing.
  EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not a known scene."), 2);
  engine.Step();
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_FALSE(Object::FindObjectOfType<Probe>()->IsDestroyed());
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  AsyncOperation* op = SceneManager::LoadSceneAsync("B");
  // Activation is held back before the first frame runs, so the load has no chance to finish
  // early.
  op->allowSceneActivation = false;
  int completed = 0;
  op->completed.Add([&](AsyncOperation* done) {
    ++completed;
    EXPECT_EQ(done, op);
  });
  EXPECT_EQ(op->progress(), 0.0f);
  engine.Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // At 0.9 the scene is not yet visible by name, and A is still the loaded one.
  EXPECT_EQ(SceneManager::GetSceneByName("B"), nullptr);
  EXPECT_EQ(completed, 0);

  op->allowSceneActivation = true;
  // One frame after the permission is enough to activate B, and as the default mode is Single, A
  // goes in that same frame.
  engine.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  ASSERT_NE(op->scene(), nullptr);
  EXPECT_EQ(op->scene()->name(), "B");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  // Further frames must not raise completed a second time.
  engine.Step(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(Scenes, TimeSinceLevelLoadRestartsOnSingleLoadsOnly) {
  // These 30 frames put 0.5 s on the overall clock, so it differs from the level clock: after 6
  // more frames the level clock reads 0.1 s and Time::time() reads 36/60 = 0.6 s.
  engine.Step(30);
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
  engine.Step(6);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-5);
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-5);
  EXPECT_NEAR(Time::time(), 0.6f, 1e-5);
}

// A component that reloads its own scene from Update: the caller is destroyed under its feet.
TEST_F(Scenes, LoadFromInsideAnUpdateOfTheOldScene) {
  SceneManager::RegisterScene("Self", [](Scene& s) {
    AddProbe(GameObject::Create("Reloader", &s), "r")->onUpdate = [](Probe& self) {
      self.name = "touched";
      // This is a single load, so it destroys the object whose onUpdate is still on the stack; the
      // write after it relies on the memory staying until the end of the frame.
      SceneManager::LoadScene("A");
      self.name = "still valid memory until the frame ends";
    };
  });
  ASSERT_TRUE(SceneManager::LoadScene("Self"));
  engine.Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
}

TEST_F(Scenes, SourcesBuildScenesByName) {
  int calls = 0;
  // The first callback builds the scene and returns false for names it doesn't know; the second
  // answers HasScene without building anything.
  int id = SceneManager::RegisterSceneSource(
      [&](std::string_view name, Scene& scene) {
        ++calls;
        if (name != "FromData") return false;
        AddProbe(GameObject::Create("Data", &scene), "data");
        return true;
      },
      [](std::string_view name) { return name == "FromData"; });
  EXPECT_TRUE(SceneManager::HasScene("FromData"));
  EXPECT_TRUE(SceneManager::LoadScene("FromData"));
  EXPECT_EQ(Object::FindObjectOfType<Probe>()->label, "data");
  EXPECT_TRUE(SceneManager::LoadScene("A")) << "code-built scenes come first";
  // Only the load of "FromData" reached the building callback: HasScene uses the other one, and
  // "A" was found among the registered scenes first.
  EXPECT_EQ(calls, 1);
  SceneManager::UnregisterSceneSource(id);
  EXPECT_FALSE(SceneManager::HasScene("FromData"));
}

}  // namespace

namespace {

// Objects made by OnDestroy hooks while a scene unloads land in the scene that replaces it.
TEST_F(Scenes, ObjectsMadeDuringUnloadJoinTheNewScene) {
  SceneManager::RegisterScene("Spawner", [](Scene& s) {
    struct Spawner : Behaviour {
      // No scene is passed, so the object joins whichever scene is active at that moment, which is
      // already A.
      void OnDestroy() override { probe::AddProbe(GameObject::Create("Leftover"), "leftover"); }
    };
    GameObject::Create("S", &s)->AddComponent<Spawner>();
  });
  ASSERT_TRUE(SceneManager::LoadScene("Spawner"));
  Trace().clear();
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  GameObject* leftover = GameObject::Find("Leftover");
  ASSERT_NE(leftover, nullptr);
  EXPECT_EQ(leftover->scene()->name(), "A");
  // It wakes with the new scene, in creation order: A is built before the old scene goes.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "leftover.Awake", "leftover.OnEnable"}));
}

}  // namespace
