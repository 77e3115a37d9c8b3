// Event: delegate-like add/remove, tokens, snapshot raising, destroyed listeners.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Event.h"
#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"

using namespace engine;

namespace {

// Writes its name and the raised value to a log shared by the listeners, so the order of calls can
// be compared as text. The log belongs to the test and must outlive the listener.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
  void OnValueConst(int v) const { calls->push_back(name + "c" + std::to_string(v)); }
};

TEST(Event, MemberListenersFollowDelegateRules) {
  std::vector<std::string> calls;
  Listener a{"a", &calls}, b{"b", &calls};
  Event<void(int)> e;
  e.Add(&a, &Listener::OnValue);
  e.Add(&b, &Listener::OnValue);
  e.Add(&a, &Listener::OnValue);  // twice: called twice
  e.Add(&b, &Listener::OnValueConst);
  EXPECT_EQ(e.Count(), 4);
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "bc1"}));

  calls.clear();
  // The list goes from a, b, a, b-const to a, b: the removal takes the later a and leaves the
  // first in its place ahead of b.
  e.Remove(&a, &Listener::OnValue);       // the last match goes
  e.Remove(&b, &Listener::OnValueConst);  // a different method of b is a different listener
  e.Remove(&a, &Listener::OnValueConst);  // no match: nothing happens
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2"}));

  calls.clear();
  e.Add(&a, &Listener::OnValue);
  e.Remove(&a, &Listener::OnValue);
  // Two entries of a need two removals, which leaves b alone.
  e.Remove(&a, &Listener::OnValue);
  e.Raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"b3"}));
  e.Clear();
  e.Raise(4);
  EXPECT_EQ(e.Count(), 0);
  EXPECT_EQ(calls.size(), 1u);
}

TEST(Event, TokensRemoveTheirOwnEntry) {
  std::vector<int> calls;
  Event<void()> e;
  EventToken first = e.Add([&] { calls.push_back(1); });
  EventToken second = e += [&] { calls.push_back(2); };
  EXPECT_NE(first, second);
  e.Remove(first);
  e.Remove(first);  // already gone
  e.Raise();
  e -= second;
  e.Raise();
  // The first raise reaches the second listener alone, and the raise after its removal reaches
  // nobody.
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Event, RaiseCallsTheListAsItWasWhenItStarted) {
  std::vector<std::string> calls;
  Event<void()> e;
  EventToken late;
  EventToken second;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);                                              // still called this time
    late = e.Add([&] { calls.push_back("late"); });                // called from the next raise
  });
  second = e.Add([&] { calls.push_back("second"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // The next raise runs the first listener again, which adds another "late" entry. That one is not
  // called either, as it joined after the raise had begun.
  e.Remove(late);
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

struct Counter : Behaviour {
  int calls = 0;
  void OnPing() { ++calls; }
};

TEST(Event, DestroyedComponentListenersAreSkipped) {
  HeadlessEngine engine;
  Event<void()> ping;
  Counter* kept = GameObject::Create("Kept")->AddComponent<Counter>();
  Counter* gone = GameObject::Create("Gone")->AddComponent<Counter>();
  ping.Add(kept, &Counter::OnPing);
  // Never removed by hand: the event still holds this entry when its component is destroyed below.
  ping.Add(gone, &Counter::OnPing);
  Object::DestroyImmediate(&gone->gameObject());
  engine.Step();  // frees the destroyed object's memory
  ping.Raise();   // must not touch the freed listener
  EXPECT_EQ(kept->calls, 1);
}

// Listeners belong to the event they were added to. Copying, by constructor or by assignment,
// takes none of them along, while moving hands them over.
TEST(Event, CopiesStartEmpty) {
  int calls = 0;
  Event<void()> e;
  e.Add([&] { ++calls; });
  Event<void()> copy(e);
  EXPECT_EQ(copy.Count(), 0);
  copy = e;
  EXPECT_EQ(copy.Count(), 0);
  Event<void()> moved(std::move(e));
  moved.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

// Add and Remove from several threads at once lose no update (compare-and-swap on the list).
TEST(Event, ConcurrentAddAndRemoveLoseNothing) {
  Event<void()> e;
  std::atomic<int> calls{0};
  constexpr int kPerThread = 300;
  // Each thread keeps its own tokens and removes every second one, 150 of 300, so three threads
  // leave 450 entries.
  auto work = [&] {
    std::vector<EventToken> tokens;
    for (int i = 0; i < kPerThread; ++i) tokens.push_back(e.Add([&calls] { calls.fetch_add(1); }));
    for (int i = 0; i < kPerThread; i += 2) e.Remove(tokens[static_cast<size_t>(i)]);
  };
  std::thread a(work), b(work), c(work);
  // All three threads must be finished before counting, and before the locals they capture by
  // reference go away.
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(e.Count(), 3 * kPerThread / 2);
  e.Raise();
  EXPECT_EQ(calls.load(), 3 * kPerThread / 2);
}

}  // namespace
