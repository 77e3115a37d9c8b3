// Steady-state frames allocate nothing: behaviours updating, sequences waiting and resuming,
// events raised, sequences starting and ending, objects destroyed. Counts calls of the global
// operator new in this test program.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"

using testsupport::g_allocations;

using namespace engine;

namespace {

struct Busy : Behaviour {
  Event<void(int)>* pulse = nullptr;
  float total = 0.0f;
  int fixed = 0;
  int pulses = 0;
  void OnPulse(int v) { pulses += v; }
  void Update() override {
    total += Time::deltaTime();
    transform().SetLocalPosition({total, 0, 0});
    if (pulse) pulse->Raise(1);
  }
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { total -= 0.0f; }
  Sequence Blink() {
    for (;;) {
      co_await NextFrame{};
      co_await WaitForSeconds{0.05f};
      co_await NextFixedUpdate{};
      co_await WaitUntil{[this] { return fixed > 0; }};
      co_await EndOfFrame{};
    }
  }
};

TEST(Allocation, SteadyFramesAllocateNothing) {
  HeadlessEngine engine;
  Event<void(int)> pulse;
  std::vector<Busy*> all;
  for (int i = 0; i < 200; ++i) {
    Busy* b = GameObject::Create("Busy")->AddComponent<Busy>();
    if (i % 10 == 0) {
      b->pulse = &pulse;
      pulse.Add(b, &Busy::OnPulse);
    }
    b->StartSequence(b->Blink(), "Blink");
    all.push_back(b);
  }
  engine.Step(30);  // warm up: Start calls, list growth
  long before = g_allocations.load();
  ASSERT_GT(before, 0) << "the counting operator new is in use";
  engine.Step(120);
  long during = g_allocations.load() - before;
  EXPECT_EQ(during, 0) << "allocations in 120 steady frames";
  EXPECT_GT(all[0]->pulses, 0);
  EXPECT_GT(all[5]->fixed, 0);
}

// A pickup's life during play: a short routine (its name too long for a string's own room)
// waits, then the object and its child leave after a delay.
struct Leaver : Behaviour {
  Sequence LeaveAfterAMoment() {
    co_await WaitForSeconds{0.05f};
    co_await NextFixedUpdate{};
    Object::Destroy(&gameObject(), 0.02f);
  }
};

TEST(Allocation, SequencesEndingAndObjectsLeavingDuringPlayAllocateNothing) {
  HeadlessEngine engine;
  std::vector<Leaver*> leavers;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = GameObject::Create("Leaver");
    GameObject::Create("Part")->transform().SetParent(&go->transform());
    leavers.push_back(go->AddComponent<Leaver>());
  }
  engine.Step(5);
  const long before = g_allocations.load();
  for (Leaver* leaver : leavers) {
    leaver->StartSequence(leaver->LeaveAfterAMoment(), "LeaveAfterAMomentOfGlory");
    engine.Step(1);
  }
  engine.Step(30);
  EXPECT_EQ(g_allocations.load() - before, 0) << "allocations while 100 routines ran and 200 objects left";
  std::vector<Leaver*> left;
  Object::FindObjectsOfType(left);
  EXPECT_TRUE(left.empty());
}

}  // namespace
