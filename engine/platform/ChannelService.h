#pragma once
// ChannelService: the host application's distribution-channel service (screen-change
// notifications and rewarded videos). No channel is linked in this build, so it stands in:
//
//   ChannelService::NotifyScreenChange(2);      logs "ChannelService: screen 2"; nothing comes back
//   ChannelService::PlayRewardedVideo([this] { StartMainGameScene(level); });
//
// PlayRewardedVideo "plays" a placeholder video and then grants the reward by calling onReward
// once, on the main thread: at once when headless, else after kPlaceholderVideoSeconds of real
// time, checked by the frame loop at the start of a frame. While a video is playing another
// request is refused (false, a warning) and its callback is never called. A pending reward is
// dropped when the runtime is reset or the program quits. Headless is the default until the
// windowed program calls SetHeadless(false).
// SetGrantsRewards(false) (the desktop edition's windowed program: it has no videos) logs the
// request and never grants it: the callback is dropped and nothing is left pending.
#include <functional>

namespace engine {

struct ChannelService {
  static constexpr float kPlaceholderVideoSeconds = 1.5f;

  static void NotifyScreenChange(int screen);
  static bool PlayRewardedVideo(std::function<void()> onReward);

  static bool IsVideoPlaying();
  static void SetHeadless(bool headless);
  static bool IsHeadless();
  static void SetGrantsRewards(bool grants);
  static bool GrantsRewards();
};

}  // namespace engine
