/*
 * Checks two singleton templates through small manager classes: one creates its object on first
 * access and keeps it across scene changes, the other only finds a manager that a scene already
 * holds. Every test builds a HeadlessEngine before touching a manager, because objects, scenes and
 * remembered instances belong to that run. Destruction and scene changes are followed by Step()
 * where a check relies on old objects being gone. LogCapture and the live object count then show
 * what a lookup did besides returning a pointer: a warning, an error, or a newly created object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/Singleton.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Object;
using engine::SceneManager;

// Stand-ins named like the game's managers; their full names are what the log and the created
// objects must show.
namespace {
class GameDataManager : public PersistentSingleton<GameDataManager> {};
class MusicManager : public PersistentSingleton<MusicManager> {};

// A manager with a destruction step of its own that ends with the base step.
class LeaderboardsManager : public PersistentSingleton<LeaderboardsManager> {
 public:
  // Static, so the count can still be read once the manager itself is gone. It also outlives a
  // single test, which is why the test sets it to 0 first.
  static inline int destroyedCount = 0;

 protected:
  // C++ does not chain virtual overrides, so the base step runs only because it is called here by
  // name.
  void OnDestroy() override {
    ++destroyedCount;
    PersistentSingleton<LeaderboardsManager>::OnDestroy();
  }
};

// A manager whose Awake already asks for the instance.
class MenuSoundManager : public PersistentSingleton<MenuSoundManager> {
 public:
  // Stays null if Awake never ran or if the nested lookup returned null, so one comparison with
  // the manager covers both cases.
  MenuSoundManager* seenInAwake = nullptr;
  // Runs while the outer Instance() call is still creating this object, so the nested call has to
  // return this same component and not start a second creation.
  void Awake() override { seenInAwake = MenuSoundManager::Instance(); }
};

class NamedManager : public PersistentSingleton<NamedManager> {
 public:
  // Takes the place of the class name: the created object is expected to be called "Stated.Name",
  // not "NamedManager".
  static constexpr const char* kTypeName = "Stated.Name";
};

class TimeManager : public Singleton<TimeManager> {};
}  // namespace

namespace QXiOSKit {
namespace {
// The expected name joins namespace and class with a dot, "QXiOSKit.GameCenterManager"; the
// unnamed namespace in between must not show up in it.
class GameCenterManager : public PersistentSingleton<GameCenterManager> {};
}  // namespace
}  // namespace QXiOSKit

namespace {
const std::string kTooManyError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";

std::string QuitWarning(const std::string& typeName) {
  return "[Singleton] Instance '" + typeName +
         "' already destroyed on application quit. Won't create again - returning null.";
}

// An empty scene to switch to.
void RegisterEmptyScene(const std::string& name) {
  SceneManager::RegisterScene(name, [](engine::Scene&) {});
}
}  // namespace

TEST(PersistentSingleton, FirstAccessCreatesANamedObjectThatSurvivesSceneChanges) {
  engine::HeadlessEngine engine;
  RegisterEmptyScene("Other");
  // Has to come before the first Instance() call, which creates the manager and would make this
  // true.
  EXPECT_FALSE(GameDataManager::IsSingletonAvailable());

  GameDataManager* first = GameDataManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "GameDataManager");
  EXPECT_TRUE(GameDataManager::IsSingletonAvailable());

  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  engine.Step(2);
  EXPECT_EQ(GameDataManager::Instance(), first);
  EXPECT_FALSE(first->IsDestroyed());
  EXPECT_TRUE(first->gameObject().scene()->isPersistent());
}

TEST(PersistentSingleton, FullTypeNamesNameTheCreatedObject) {
  struct Case {
    // A reference, so the table reads the names of the real objects; they must stay alive until
    // the loop ends, and the engine declared before the table sees to that.
    GameObject& object;
    const char* name;
  };
  engine::HeadlessEngine engine;
  const Case cases[] = {
      {QXiOSKit::GameCenterManager::Instance()->gameObject(), "QXiOSKit.GameCenterManager"},
      {NamedManager::Instance()->gameObject(), "Stated.Name"},
      {MusicManager::Instance()->gameObject(), "MusicManager"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.object.name, c.name);
}

TEST(PersistentSingleton, DestroyedManagerIsNeverCreatedAgainAndWarnsEveryCall) {
  engine::HeadlessEngine engine;
  QXiOSKit::GameCenterManager* manager = QXiOSKit::GameCenterManager::Instance();
  // Created before the other manager is destroyed, so the later pointer comparison shows that this
  // type kept its instance.
  MusicManager* other = MusicManager::Instance();
  ASSERT_NE(manager, nullptr);
  Object::Destroy(&manager->gameObject());
  engine.Step();

  LogCapture capture;
  // Counted after the destruction has finished, so an equal count later means that none of the
  // three refused calls created an object.
  int objectsBefore = engine::Runtime::liveObjectCount();
  EXPECT_EQ(QXiOSKit::GameCenterManager::Instance(), nullptr);
  EXPECT_EQ(QXiOSKit::GameCenterManager::Instance(), nullptr);
  QXiOSKit::GameCenterManager::TouchInstance();
  // Two Instance() calls and one TouchInstance() give 3 warnings; the message is not limited to
  // the first refusal.
  EXPECT_EQ(capture.Count(LogLevel::Warning, QuitWarning("QXiOSKit.GameCenterManager")), 3);
  EXPECT_EQ(engine::Runtime::liveObjectCount(), objectsBefore);

  capture.Clear();
  EXPECT_FALSE(QXiOSKit::GameCenterManager::IsSingletonAvailable());
  EXPECT_TRUE(capture.entries().empty()) << "IsSingletonAvailable must not log";

  // The flag belongs to that type alone.
  EXPECT_EQ(MusicManager::Instance(), other);
  EXPECT_TRUE(MusicManager::IsSingletonAvailable());
  EXPECT_TRUE(capture.entries().empty());
}

TEST(PersistentSingleton, DestructionStepOfADerivedManagerStillSetsTheFlag) {
  engine::HeadlessEngine engine;
  LeaderboardsManager::destroyedCount = 0;
  Object::Destroy(&LeaderboardsManager::Instance()->gameObject());
  engine.Step();
  EXPECT_EQ(LeaderboardsManager::destroyedCount, 1);
  LogCapture capture;
  EXPECT_EQ(LeaderboardsManager::Instance(), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST(PersistentSingleton, IsSingletonAvailableNeverSearchesOrCreates) {
  engine::HeadlessEngine engine;
  LogCapture capture;
  int objectsBefore = engine::Runtime::liveObjectCount();
  EXPECT_FALSE(MusicManager::IsSingletonAvailable());

  // One placed in the scene is not remembered until Instance finds it.
  GameObject::Create("Placed")->AddComponent<MusicManager>();
  EXPECT_FALSE(MusicManager::IsSingletonAvailable());
  // The one extra object is "Placed" itself. After TouchInstance() the count must still be one
  // above the start, not two.
  EXPECT_EQ(engine::Runtime::liveObjectCount(), objectsBefore + 1);
  EXPECT_TRUE(capture.entries().empty());

  MusicManager::TouchInstance();
  EXPECT_TRUE(MusicManager::IsSingletonAvailable());
  EXPECT_EQ(engine::Runtime::liveObjectCount(), objectsBefore + 1) << "the placed one is used";
}

TEST(PersistentSingleton, ManagerPlacedInASceneIsFoundAndOutlivesIt) {
  engine::HeadlessEngine engine;
  RegisterEmptyScene("Other");
  MusicManager* placed = GameObject::Create("SceneMusic")->AddComponent<MusicManager>();
  // Checked before any Instance() call, so the move to the persistent scene cannot come from the
  // lookup.
  EXPECT_TRUE(placed->gameObject().scene()->isPersistent()) << "enabling marks it to survive";
  EXPECT_EQ(MusicManager::Instance(), placed);
  EXPECT_EQ(placed->gameObject().name, "SceneMusic");

  ASSERT_TRUE(SceneManager::LoadScene("Other"));
  engine.Step();
  EXPECT_EQ(MusicManager::Instance(), placed);
}

TEST(PersistentSingleton, TwoLiveInstancesAreReportedAndTheFirstFoundIsUsed) {
  engine::HeadlessEngine engine;
  MusicManager* first = GameObject::Create("First")->AddComponent<MusicManager>();
  MusicManager* second = GameObject::Create("Second")->AddComponent<MusicManager>();
  int objectsBefore = engine::Runtime::liveObjectCount();

  LogCapture capture;
  MusicManager* found = MusicManager::Instance();
  // Either object is acceptable, as the search order is not fixed here; the next check ties the
  // result to what FindObjectOfType returns.
  EXPECT_TRUE(found == first || found == second);
  EXPECT_EQ(found, Object::FindObjectOfType<MusicManager>());
  EXPECT_EQ(capture.Count(LogLevel::Error, kTooManyError), 1);
  EXPECT_EQ(engine::Runtime::liveObjectCount(), objectsBefore) << "no new instance";
}

TEST(PersistentSingleton, AwakeThatAsksForTheInstanceGetsItself) {
  engine::HeadlessEngine engine;
  LogCapture capture;
  MenuSoundManager* manager = MenuSoundManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->seenInAwake, manager);
  EXPECT_EQ(MenuSoundManager::Instance(), manager);
  // A second manager created by the nested call would be reported as an error by a later lookup.
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST(PersistentSingleton, AFreshRuntimeStartsAsAFreshProgram) {
  {
    // The inner scope ends the first engine before the second one is built, so the two runs never
    // overlap.
    engine::HeadlessEngine engine;
    Object::Destroy(&GameDataManager::Instance()->gameObject());
    engine.Step();
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
  }
  engine::HeadlessEngine engine;
  EXPECT_FALSE(GameDataManager::IsSingletonAvailable());
  EXPECT_NE(GameDataManager::Instance(), nullptr);
}

TEST(Singleton, FindsTheScenesManagerAndNothingElse) {
  engine::HeadlessEngine engine;
  RegisterEmptyScene("Empty");
  SceneManager::RegisterScene("WithTime", [](engine::Scene& scene) {
    GameObject::Create("Time", &scene)->AddComponent<TimeManager>();
  });

  LogCapture capture;
  int objectsBefore = engine::Runtime::liveObjectCount();
  // A null result here is ordinary and must stay silent: the capture lasts until the end of the
  // test and has to be empty there.
  EXPECT_EQ(TimeManager::Instance(), nullptr);
  EXPECT_EQ(engine::Runtime::liveObjectCount(), objectsBefore) << "nothing is created";

  ASSERT_TRUE(SceneManager::LoadScene("WithTime"));
  TimeManager* first = TimeManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TimeManager::Instance(), first);

  // The remembered one dies with its scene; the next scene's one is found anew.
  ASSERT_TRUE(SceneManager::LoadScene("Empty"));
  // Lets the old scene's objects finish dying, so that the lookup below cannot return the
  // remembered manager.
  engine.Step();
  EXPECT_EQ(TimeManager::Instance(), nullptr);
  ASSERT_TRUE(SceneManager::LoadScene("WithTime"));
  engine.Step();
  TimeManager* second = TimeManager::Instance();
  ASSERT_NE(second, nullptr);
  // Comparing with the first pointer would prove little, since a new object may reuse a freed
  // address; the destroyed state is checked instead.
  EXPECT_FALSE(second->IsDestroyed());
  EXPECT_TRUE(capture.entries().empty());
}

TEST(Singleton, InactiveObjectsDoNotCount) {
  engine::HeadlessEngine engine;
  GameObject* holder = GameObject::Create("Time");
  holder->AddComponent<TimeManager>();
  holder->SetActive(false);
  // This failed lookup must leave no lasting mark: once the same object is active again, the next
  // call finds it.
  EXPECT_EQ(TimeManager::Instance(), nullptr);
  holder->SetActive(true);
  EXPECT_NE(TimeManager::Instance(), nullptr);
}
