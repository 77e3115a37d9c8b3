/*
 * Tests a picker that hands out random objects, at most one per interval and not the same one
 * twice in a row when it has a choice. Time moves only through engine.Step, so each test decides
 * exactly how long the picker has waited. An empty optional means either that the interval hasn't
 * passed or that there is nothing to pick.
 */
#include "game/util/RandomObjectPicker.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/platform/HeadlessEngine.h"

namespace {
constexpr float kFrame = 0.01f;  // frame length used to move the level clock in small steps
}

TEST(RandomObjectPicker, TwoObjectsAlternateStrictly) {
  engine::HeadlessEngine engine;
  RandomObjectPicker<int> picker({1, 2}, 0.05f);
  engine.Step(10, kFrame);
  std::optional<int> previous = picker.PickRandomObject();
  ASSERT_TRUE(previous);
  for (int i = 0; i < 50; ++i) {
    // Six frames make 0.06 s, just over the 0.05 s interval, so every call is due a pick.
    engine.Step(6, kFrame);
    std::optional<int> next = picker.PickRandomObject();
    ASSERT_TRUE(next);
    EXPECT_NE(*next, *previous);
    previous = next;
  }
}

TEST(RandomObjectPicker, AskingWithinTheIntervalGivesNothingAndIsNoPick) {
  engine::HeadlessEngine engine;
  RandomObjectPicker<char> picker({'a', 'b', 'c'}, 0.1f);
  EXPECT_FALSE(picker.PickRandomObject()) << "the last pick counts as time 0";
  engine.Step(11, kFrame);
  std::optional<char> first = picker.PickRandomObject();
  ASSERT_TRUE(first);
  float pickedAt = picker.LastPickTime();
  EXPECT_EQ(pickedAt, engine::Time::timeSinceLevelLoad());

  engine.Step(5, kFrame);
  EXPECT_FALSE(picker.PickRandomObject());
  EXPECT_EQ(picker.LastPickTime(), pickedAt) << "a refused call must not restart the interval";
  // 5 + 6 frames make 0.11 s since the first pick. Had the refused call restarted the interval,
  // only 0.06 s would have passed and this pick would be refused too.
  engine.Step(6, kFrame);
  std::optional<char> second = picker.PickRandomObject();
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
}

TEST(RandomObjectPicker, ManyObjectsNeverRepeatAndAllComeUp) {
  engine::HeadlessEngine engine;
  RandomObjectPicker<int> picker({10, 20, 30, 40}, 0.0f);
  std::map<int, int> counts;
  int previous = -1;
  for (int i = 0; i < 400; ++i) {
    engine.Step(1, kFrame);
    std::optional<int> pick = picker.PickRandomObject();
    ASSERT_TRUE(pick);
    EXPECT_NE(*pick, previous);
    EXPECT_EQ(picker.Objects().back(), *pick) << "the last pick waits at the back";
    previous = *pick;
    ++counts[*pick];
  }
  ASSERT_EQ(counts.size(), 4u);
  // An even spread would be 100 each; 60 leaves room for chance.
  for (const auto& [object, count] : counts) EXPECT_GT(count, 60) << object;
}

TEST(RandomObjectPicker, OneObjectAndNoObjects) {
  engine::HeadlessEngine engine;
  // With a single object there is nothing to alternate with, so it repeats.
  RandomObjectPicker<int> single(7, 0.0f);
  RandomObjectPicker<int> empty(std::vector<int>{}, 0.0f);
  for (int i = 0; i < 3; ++i) {
    engine.Step(1, kFrame);
    EXPECT_EQ(single.PickRandomObject(), 7);
    EXPECT_FALSE(empty.PickRandomObject());
  }
}

TEST(RandomObjectPicker, SameSeedSamePicks) {
  std::vector<int> runs[2];
  for (std::vector<int>& run : runs) {
    engine::HeadlessEngine engine;
    // Seeded again in each run, before the picker is built, so both runs draw from the same state.
    engine::Random::InitState(1234);
    RandomObjectPicker<int> picker({1, 2, 3, 4, 5}, 0.0f);
    for (int i = 0; i < 20; ++i) {
      engine.Step(1, kFrame);
      run.push_back(*picker.PickRandomObject());
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}
