#pragma once
// LeaderboardsManager: posts the player's level times and fetches, per level, the few entries
// around the player among friends and among everyone, through the game service manager. Each
// fetched pair of lists is cached for kMaxCacheTime seconds of unscaled time (which runs on while
// the game is paused or slowed); posting a score drops that leaderboard's cached pair, so the next
// display fetches afresh. The cache is not saved.
//
// It receives the level run's score reports through LeaderboardsScoreReceiver, a
// LevelRunScoreReporter that the game scene "Main" carries (the run finds reporters in the loaded
// scenes).
//
//   Load3ScoresAroundCurrentPlayerInLeaderboard(id, levelTime, onlyFromCache, completion)
//       a fresh cached pair answers at once; a cache-only miss never answers; otherwise the service
//       is asked, and its answer (also an error, with absent lists) reaches the completion
//   ReportScore(id, ms)   InvalidateCache(id)
//
// LeaderboardTextHelper builds the two text columns of a list; ChangeLeaderboardScope is the
// button that flips the shared scope setting.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/core/LeaderboardScope.h"
#include "game/core/PersistentSingleton.h"
#include "game/gameplay/LevelRunScoreReporter.h"
#include "game/online/GameCenterManager.h"

namespace engine {
class UIText;
template <class T> class TypeInfo;
}

// The friends and the everyone entries of one leaderboard, as fetched together.
class CombinedLeaderboard {
 public:
  using Ptr = std::shared_ptr<const CombinedLeaderboard>;
  CombinedLeaderboard(std::optional<QXiOSKit::LeaderboardList> friends,
                      std::optional<QXiOSKit::LeaderboardList> everyone);
  // Either may be absent (a failed fetch): nullptr.
  const QXiOSKit::LeaderboardList* FriendsLeaderboard() const { return _friends ? &*_friends : nullptr; }
  const QXiOSKit::LeaderboardList* EveryoneLeaderboard() const { return _everyone ? &*_everyone : nullptr; }
  float CreationTime() const { return _creationTime; }
  // Unscaled seconds since the record was made.
  float TimeSinceCreated() const;
  // Tests age a record without waiting.
  void SetCreationTimeForTesting(float unscaledTime) { _creationTime = unscaledTime; }

 private:
  std::optional<QXiOSKit::LeaderboardList> _friends;
  std::optional<QXiOSKit::LeaderboardList> _everyone;
  float _creationTime;
};

class LeaderboardsManager : public PersistentSingleton<LeaderboardsManager> {
 public:
  using LeaderboardScope = ::LeaderboardScope;
  // (error, leaderboardID, the record: never null, its lists absent on error)
  using LoadCompletion = std::function<void(bool, const std::string&, const CombinedLeaderboard::Ptr&)>;

  static constexpr float kMaxCacheTime = 3600.0f;  // unscaled seconds

  static void Describe(engine::TypeInfo<LeaderboardsManager>& t);

  void Load3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID, float levelTime,
                                                   bool onlyFromCache, LoadCompletion completion);
  void ReportScore(const std::string& leaderboardID, int32_t score);
  void InvalidateCache(const std::string& leaderboardID);

  // The cached record of an id (nullptr when none or invalidated).
  CombinedLeaderboard::Ptr CachedLeaderboard(const std::string& leaderboardID) const;
  // Tests put records in place as if fetched.
  void SetCachedLeaderboardForTesting(const std::string& leaderboardID, std::shared_ptr<CombinedLeaderboard> record);

 private:
  std::unordered_map<std::string, std::shared_ptr<CombinedLeaderboard>> _leaderboards;
};

// The level run's score reporter in the game scene: forwards every finished run's score to the
// leaderboards manager (created on first use).
class LeaderboardsScoreReceiver : public LevelRunScoreReporter {
 public:
  static void Describe(engine::TypeInfo<LeaderboardsScoreReceiver>& t);
  void ReportScore(const std::string& leaderboardID, int32_t score) override;
};

struct LeaderboardTextHelper {
  // names / scores: one line per entry, "\n" between lines. The local player's line is drawn in
  // "#D49911FF", another player's first line in "#C0296EFF", the others plain. Names are
  // shortened to fit `text`'s width, measured with its own font settings.
  static void CreateNamesAndScores(engine::UIText* text, const QXiOSKit::LeaderboardList* leaderboard,
                                   std::string& names, std::string& scores);
  // prefix + rank + " - " + name + sufix, the name shortened one character at a time (with "..."
  // after it) while the line is wider than the text box, never below one character.
  static std::string TruncateText(engine::UIText* text, const std::string& prefix, int32_t rank,
                                  const std::string& playerName, const std::string& sufix);
  // Width of the text box in canvas units (0 when it is under no canvas).
  static float BoxWidth(engine::UIText* text);
};

// A button handler that switches the shared leaderboard scope to the other one.
class ChangeLeaderboardScope : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ChangeLeaderboardScope>& t);
  void ChangeScope();
};
