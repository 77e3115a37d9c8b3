/*
 * Simulates rewarded videos with a single pending reward, and reports screen changes and video
 * requests as run events and log lines. A request stores its callback and due time; then the
 * request itself grants the reward when headless, or the registered system's device poll does so
 * once it is due. Both ways go through Grant. The flags and the pending reward are shared statics
 * without a lock, so they belong to one thread.
 */
#include "engine/platform/ChannelService.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"
#include "engine/platform/RunEvents.h"

namespace engine {
namespace {

struct PendingReward {
  std::function<void()> onReward;
  float grantAtRealtime = 0.0f;
  bool playing = false;
};

PendingReward& Pending() {
  static PendingReward pending;
  return pending;
}

bool& GrantsFlag() {
  static bool grants = true;
  return grants;
}

bool& HeadlessFlag() {
  static bool headless = true;
  return headless;
}

void Grant() {
  PendingReward& pending = Pending();
  // Taken out first: the callback may ask for the next video.
  std::function<void()> onReward = std::move(pending.onReward);
  // Clears playing before the callback runs, so a request made inside the callback is accepted and
  // its new reward is not wiped afterwards.
  pending = PendingReward{};
  Log::Info("ChannelService: rewarded video finished, reward granted");
  if (onReward) onReward();
}

// Grants a due reward at the start of a frame, like an event from the host application.
class ChannelServiceSystem : public EngineSystem {
 public:
  ChannelServiceSystem() { Systems::Add(this); }
  ~ChannelServiceSystem() override { Systems::Remove(this); }
  void PollDevices() override {
    PendingReward& pending = Pending();
    if (pending.playing && Time::realtimeSinceStartup() >= pending.grantAtRealtime) Grant();
  }
  void OnReset() override { Pending() = PendingReward{}; }
};

ChannelServiceSystem& System() {
  static ChannelServiceSystem system;
  return system;
}
[[maybe_unused]] ChannelServiceSystem& registered = System();

}  // namespace

void ChannelService::NotifyScreenChange(int screen) {
  EmitRunEvent("channel", {{"name", "NotifyScreenChange"}, {"screen", screen}});
  Log::Info("ChannelService: screen {}", screen);
}

bool ChannelService::PlayRewardedVideo(std::function<void()> onReward) {
  // Builds and registers the system if static initialization has not reached it yet; without it
  // nothing would poll the pending reward.
  System();
  EmitRunEvent("channel", {{"name", "PlayRewardedVideo"}});
  PendingReward& pending = Pending();
  if (pending.playing) {
    Log::Warning("ChannelService: a rewarded video is already playing; request ignored");
    return false;
  }
  Log::Info("ChannelService: playing rewarded video");
  if (!GrantsFlag()) {
    Log::Info("ChannelService: no rewarded videos in this edition; no reward is granted");
    // True although the callback will never run: only a request made while a video is playing
    // answers false.
    return true;
  }
  pending.onReward = std::move(onReward);
  pending.playing = true;
  // A request at 10.0 s of real time falls due at 11.5 s and is granted by the first device poll
  // at or after that.
  pending.grantAtRealtime = Time::realtimeSinceStartup() + kPlaceholderVideoSeconds;
  if (HeadlessFlag()) Grant();
  return true;
}

bool ChannelService::IsVideoPlaying() { return Pending().playing; }
void ChannelService::SetHeadless(bool headless) { HeadlessFlag() = headless; }
bool ChannelService::IsHeadless() { return HeadlessFlag(); }
void ChannelService::SetGrantsRewards(bool grants) { GrantsFlag() = grants; }
bool ChannelService::GrantsRewards() { return GrantsFlag(); }

}  // namespace engine
