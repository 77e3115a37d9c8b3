// Timed sequences: where in the frame each wait resumes, and what stops a sequence.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/HeadlessEngine.h"
#include "Probe.h"

using namespace engine;
using probe::Frame;
using probe::Mark;
using probe::Trace;

namespace {

// Marks U<frame>, L<frame> and F<frame>; starts `routine` in its first Update.
struct Runner : Behaviour {
  // A plain function pointer admits only lambdas without captures. Captures would live in the
  // lambda object and not in the coroutine, while parameters are copied into the coroutine's
  // frame.
  Sequence (*routine)(Runner&) = nullptr;
  bool flag = false;
  int flagFrame = -1;  // frame in whose Update flag becomes true
  void Update() override {
    // The flag is set before the U mark, so a wait on it that resumes in the same frame shows up
    // as U3 followed by S3.
    if (Time::frameCount() == flagFrame) flag = true;
    Mark(Frame("U"));
    // Frame 1 is the only start, and the routine runs to its first wait inside this Update, so all
    // waits in the table are counted from frame 1.
    if (routine && Time::frameCount() == 1) StartSequence(routine(*this), "routine");
  }
  void LateUpdate() override { Mark(Frame("L")); }
  void FixedUpdate() override { Mark(Frame("F")); }
};

struct WaitCase {
  const char* name;
  Sequence (*routine)(Runner&);
  float timeScale;
  int resumeFrame;     // frame in which the routine marks S<frame>
  const char* before;  // the mark right before it
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures instead
// of the raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class SequenceWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SequenceWaits, ResumeAtTheirPlaceInTheFrame) {
  const WaitCase& c = GetParam();
  HeadlessEngine engine;
  probe::PhaseMarks phases;
  Trace().clear();
  Time::SetTimeScale(c.timeScale);
  Runner* r = GameObject::Create("R")->AddComponent<Runner>();
  r->routine = c.routine;
  // Only the WaitUntil and WaitWhile cases read the flag; the others ignore it.
  r->flagFrame = 3;
  // The latest expected resume is in frame 4, so the remaining frames would expose a routine that
  // resumes twice.
  engine.Step(8);
  std::string resumed = "S" + std::to_string(c.resumeFrame);
  auto it = std::find(Trace().begin(), Trace().end(), resumed);
  ASSERT_NE(it, Trace().end()) << "never resumed in frame " << c.resumeFrame;
  // The mark before the resume is read through it - 1, which needs an element in front of it.
  ASSERT_NE(it, Trace().begin());
  EXPECT_EQ(*(it - 1), c.before);
  EXPECT_EQ(std::count_if(Trace().begin(), Trace().end(), [](const std::string& s) { return s[0] == 'S'; }), 1);
}

// With time scale 0.5, scaled time is 1/120 s in frame 1 and gains 1/120 s a frame, so 0.025 s
// more is reached at 4/120 s, in frame 4. With scale 0 scaled time stands still, and only the
// realtime wait can end.
const WaitCase kWaits[] = {
    {"NextFrame", [](Runner&) -> Sequence { co_await NextFrame{}; Mark(Frame("S")); }, 1.0f, 2, "U2"},
    {"ZeroSecondsIsOneFrame", [](Runner&) -> Sequence { co_await WaitForSeconds{0}; Mark(Frame("S")); }, 1.0f, 2, "U2"},
    // Started at t = 1/60; 0.05 s later is 0.0667 s, reached in frame 4.
    {"SecondsOfScaledTime", [](Runner&) -> Sequence { co_await WaitForSeconds{0.05f}; Mark(Frame("S")); }, 1.0f, 4, "U4"},
    {"SecondsStretchWithTimeScale", [](Runner&) -> Sequence { co_await WaitForSeconds{0.025f}; Mark(Frame("S")); }, 0.5f,
     4, "U4"},
    {"RealtimeIgnoresTimeScale", [](Runner&) -> Sequence { co_await WaitForSecondsRealtime{0.05f}; Mark(Frame("S")); },
     0.0f, 4, "U4"},
    {"EndOfFrameIsAfterLateUpdateBeforeSystems", [](Runner&) -> Sequence { co_await EndOfFrame{}; Mark(Frame("S")); },
     1.0f, 1, "L1"},
    // The first physics step after frame 1 comes in frame 2 (t = 0.033 s).
    {"NextFixedUpdateIsBeforeThePhysicsStep",
     [](Runner&) -> Sequence { co_await NextFixedUpdate{}; Mark(Frame("S")); }, 1.0f, 2, "F2"},
    {"WaitUntilChecksAfterUpdate",
     [](Runner& r) -> Sequence { co_await WaitUntil{[&r] { return r.flag; }}; Mark(Frame("S")); }, 1.0f, 3, "U3"},
    {"WaitWhileChecksAfterUpdate",
     [](Runner& r) -> Sequence { co_await WaitWhile{[&r] { return !r.flag; }}; Mark(Frame("S")); }, 1.0f, 3, "U3"},
    {"NestedSequenceResumesTheParentWhenItEnds",
     [](Runner&) -> Sequence {
       // The child starts in frame 1 and its two waits end in frame 3. The parent resumes right
       // behind the child's last mark, in the same frame, so nesting costs no extra frame.
       co_await [](int frames) -> Sequence {
         for (int i = 0; i < frames; ++i) co_await NextFrame{};
         Mark(Frame("child"));
       }(2);
       Mark(Frame("S"));
     },
     1.0f, 3, "child3"},
};

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Base, SequenceWaits, ::testing::ValuesIn(kWaits),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

// A routine that counts frames until stopped.
struct Looper : Behaviour {
  int ticks = 0;
  SequenceHandle handle;
  Sequence Loop() {
    for (;;) {
      // The wait comes before the count, so Begin itself adds no tick and ticks equals the number
      // of frames stepped since.
      co_await NextFrame{};
      ++ticks;
    }
  }
  void Begin() { handle = StartSequence(Loop(), "Loop"); }
};

// The act is applied after two ticks; keepsRunning tells whether the loop should go on ticking
// afterwards.
struct StopCase {
  const char* name;
  void (*act)(Looper&);
  bool keepsRunning;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SequenceStops : public ::testing::TestWithParam<StopCase> {};

// Two frames run before the act and three after it, so a loop that survives ends at 2 + 3 = 5
// ticks and a stopped one stays at 2.
TEST_P(SequenceStops, FollowTheStopRules) {
  HeadlessEngine engine;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameObject::Create("Looper");
  go->transform().SetParent(&parent->transform());
  Looper* l = go->AddComponent<Looper>();
  l->Begin();
  engine.Step(2);
  ASSERT_EQ(l->ticks, 2);
  GetParam().act(*l);
  engine.Step(3);
  if (GetParam().keepsRunning) {
    EXPECT_EQ(l->ticks, 5);
    EXPECT_TRUE(l->IsSequenceRunning(l->handle));
  } else if (!l->IsDestroyed()) {
    EXPECT_EQ(l->ticks, 2);
    EXPECT_FALSE(l->IsSequenceRunning(l->handle));
    // Handle, name and count are separate ways to ask, and a stopped sequence must be gone from
    // all of them.
    EXPECT_FALSE(l->IsSequenceRunning("Loop"));
    EXPECT_EQ(l->runningSequenceCount(), 0);
  }
}

// A sequence depends on its object being active in the hierarchy, not on the enabled flag of the
// component that started it. A name that matches nothing is ignored.
const StopCase kStops[] = {
    {"DisablingDoesNotStop", [](Looper& l) { l.SetEnabled(false); }, true},
    {"DeactivatingStops", [](Looper& l) { l.gameObject().SetActive(false); }, false},
    {"DeactivatingTheParentStops", [](Looper& l) { l.transform().parent()->gameObject().SetActive(false); }, false},
    {"ReactivatingDoesNotRestart",
     [](Looper& l) {
       // Going inactive ends the loop for good; becoming active again does not bring it back, and
       // it would need a new StartSequence.
       l.gameObject().SetActive(false);
       l.gameObject().SetActive(true);
     },
     false},
    {"StopByHandle", [](Looper& l) { l.StopSequence(l.handle); }, false},
    {"StopByName", [](Looper& l) { l.StopSequence("Loop"); }, false},
    {"StopAll", [](Looper& l) { l.StopAllSequences(); }, false},
    {"StopByOtherNameDoesNothing", [](Looper& l) { l.StopSequence("Other"); }, true},
};

INSTANTIATE_TEST_SUITE_P(Base, SequenceStops, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST(Sequence, DestroyingTheObjectStopsAndFreesIt) {
  HeadlessEngine engine;
  GameObject* go = GameObject::Create("Looper");
  Looper* l = go->AddComponent<Looper>();
  l->Begin();
  // The Ref turns false when the component is destroyed, so it can be tested after the raw pointer
  // l has become unusable.
  Ref<Looper> ref(l);
  engine.Step();
  Object::Destroy(go);
  engine.Step(3);  // the routine must not run on freed memory (the sanitizer checks)
  EXPECT_FALSE(ref);
}

// Its routines cover three endings: stopping itself in mid-run, finishing without any wait, and
// throwing after a wait.
struct SelfStopper : Behaviour {
  int after = 0;
  Sequence Run() {
    co_await NextFrame{};
    gameObject().SetActive(false);  // stops this very sequence while it runs
    ++after;                        // still runs up to the next suspension
    co_await NextFrame{};
    ++after;
  }
  Sequence Immediate(int* out) {
    *out = 1;
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
  }
  Sequence Throws() {
    // The wait moves the throw into a later frame, so the exception comes out while the engine
    // resumes the routine and not inside StartSequence.
    co_await NextFrame{};
    throw std::runtime_error("broken");
  }
};

TEST(Sequence, RunsAtOnceAndStopsItselfSafely) {
  HeadlessEngine engine;
  SelfStopper* s = GameObject::Create("S")->AddComponent<SelfStopper>();
  int value = 0;
  SequenceHandle done = s->StartSequence(s->Immediate(&value));
  EXPECT_EQ(value, 1) << "runs up to its first suspension inside StartSequence";
  // A handle to a sequence that has already finished can still be queried and simply reports that
  // it isn't running.
  EXPECT_FALSE(s->IsSequenceRunning(done));
  SequenceHandle h = s->StartSequence(s->Run(), "Run");
  engine.Step(3);
  // The first frame raises after to 1 and stops the routine; a resume in either of the other two
  // frames would make it 2.
  EXPECT_EQ(s->after, 1);
  EXPECT_FALSE(s->IsSequenceRunning(h));
}

TEST(Sequence, ErrorsAreLoggedNotThrown) {
  HeadlessEngine engine;
  LogCapture log;
  GameObject* go = GameObject::Create("S");
  SelfStopper* s = go->AddComponent<SelfStopper>();
  SequenceHandle h = s->StartSequence(s->Throws(), "Throws");
  engine.Step(2);
  EXPECT_FALSE(s->IsSequenceRunning(h));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Sequence 'Throws' on 'S' stopped by an exception: broken"));

  go->SetActive(false);
  // Starting on an inactive object gives back a handle that tests false, and the refusal is logged
  // under the sequence's name.
  EXPECT_FALSE(s->StartSequence(s->Run(), "Run"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Sequence 'Run' couldn't be started because the GameObject 'S' is inactive or destroyed."));
}

TEST(Sequence, StoppedChildWakesItsParentNextFrame) {
  HeadlessEngine engine;
  Looper* l = GameObject::Create("L")->AddComponent<Looper>();
  l->Begin();
  bool parentDone = false;
  // The lambda object is gone after this statement while its coroutine lives on, so it captures
  // nothing and takes references as parameters. Both referents outlive the frames stepped below.
  l->StartSequence([](Looper& self, bool& doneFlag) -> Sequence {
    // This waits on a sequence that is already running on its own, unlike awaiting a new Sequence
    // as a child.
    co_await self.handle;
    doneFlag = true;
  }(*l, parentDone));
  engine.Step();
  // Loop never ends by itself, so only stopping it can release the parent.
  EXPECT_FALSE(parentDone);
  l->StopSequence(l->handle);
  engine.Step();
  EXPECT_TRUE(parentDone);
}

}  // namespace
