/*
 * Checks when a rewarded video pays out, using a counter that the reward callbacks raise. Headless
 * mode grants the reward inside the call itself, while windowed mode holds it until engine steps
 * have carried the placeholder video to its end. An edition that grants no rewards accepts the
 * request, logs it and leaves nothing waiting. The mode and edition switches are static, so the
 * fixture puts them back after each test.
 */
#include "engine/platform/ChannelService.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/HeadlessEngine.h"

using engine::ChannelService;
using engine::LogLevel;

namespace {
class ChannelServiceTest : public testing::Test {
 protected:
  ~ChannelServiceTest() override {
    // These settings outlive the test, so without the reset a windowed or rewardless test would
    // change the ones that run after it.
    ChannelService::SetHeadless(true);
    ChannelService::SetGrantsRewards(true);
  }
  engine::HeadlessEngine engine;
  int rewards = 0;
};
}  // namespace

TEST_F(ChannelServiceTest, ScreenChangesAreLogged) {
  engine::LogCapture capture;
  for (int screen : {1, 2, 5}) ChannelService::NotifyScreenChange(screen);
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "ChannelService: screen 1"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "ChannelService: screen 2"));
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "ChannelService: screen 5"));
}

TEST_F(ChannelServiceTest, HeadlessRewardIsGrantedAtOnceAndOnlyOnce) {
  ASSERT_TRUE(ChannelService::IsHeadless());
  EXPECT_TRUE(ChannelService::PlayRewardedVideo([this] { ++rewards; }));
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ChannelService::IsVideoPlaying());
  // Far more steps than the placeholder video needs, so a second, delayed grant would show up
  // here.
  engine.Step(200);
  EXPECT_EQ(rewards, 1);
  // The reward may start the next video.
  EXPECT_TRUE(ChannelService::PlayRewardedVideo([this] {
    ++rewards;
    ChannelService::PlayRewardedVideo([this] { rewards += 10; });
  }));
  // The count was 1, the outer reward adds 1 and the nested one 10, giving 12. The nested request
  // is granted only if the service no longer counts the first video as playing when it calls the
  // reward.
  EXPECT_EQ(rewards, 12);
}

TEST_F(ChannelServiceTest, WindowedRewardComesAfterThePlaceholderVideo) {
  ChannelService::SetHeadless(false);
  ASSERT_TRUE(ChannelService::PlayRewardedVideo([this] { ++rewards; }));
  // Opened after the accepted request, so the single warning counted belongs to the refused one.
  // Its reward of 100 would stand out in the later counts.
  engine::LogCapture capture;
  EXPECT_FALSE(ChannelService::PlayRewardedVideo([this] { rewards += 100; })) << "one video at a time";
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);

  engine.Step(80);  // 1.33 s
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(ChannelService::IsVideoPlaying());
  engine.Step(20);  // 1.67 s
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ChannelService::IsVideoPlaying());
  engine.Step(100);
  EXPECT_EQ(rewards, 1);
}

TEST_F(ChannelServiceTest, PendingRewardIsDroppedWhenTheRuntimeResets) {
  ChannelService::SetHeadless(false);
  ASSERT_TRUE(ChannelService::PlayRewardedVideo([this] { ++rewards; }));
  {
    // The fixture's engine is still alive here; creating another one is enough to drop the waiting
    // reward.
    engine::HeadlessEngine fresh;  // resets the shared runtime
  }
  EXPECT_FALSE(ChannelService::IsVideoPlaying());
  engine.Step(200);
  EXPECT_EQ(rewards, 0);
}

// The desktop edition has no videos: the request is logged and never rewarded, in any mode, and
// leaves nothing pending that would refuse the next one.
TEST_F(ChannelServiceTest, AnEditionWithoutVideosNeverRewards) {
  ChannelService::SetGrantsRewards(false);
  for (bool headless : {true, false}) {
    ChannelService::SetHeadless(headless);
    // A new capture for each mode: a request left pending by the first pass would make the second
    // pass log a refusal warning.
    engine::LogCapture capture;
    EXPECT_TRUE(ChannelService::PlayRewardedVideo([this] { ++rewards; }));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "ChannelService: no rewarded videos in this edition; no reward is granted"));
    EXPECT_FALSE(ChannelService::IsVideoPlaying());
    engine.Step(200);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
  }
  EXPECT_EQ(rewards, 0);
}
