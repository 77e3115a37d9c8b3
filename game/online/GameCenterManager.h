#pragma once
// QXiOSKit::GameCenterManager: the game's one bridge to the platform game service (sign-in,
// leaderboard posts and retrievals, achievements, the service's own screens). No service is
// linked in this edition, so the manager works locally:
//   - the intro signs the local player in (Init) and it stays signed in;
//   - every posted score is kept pending in the progress tree's GameCenterDynamicData (saved with
//     the progress) and posted again every kScoreReuploadDelayTime seconds of game time after each
//     sign-in, without ever being confirmed;
//   - a retrieval fails at once while signed out and otherwise never answers;
//   - achievements and screen requests have no effect.
// Scores are whole milliseconds, smaller is better; leaderboard ids are the level's decimal
// leaderboard number.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Sequence.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
template <class T> class TypeInfo;
}

namespace QXiOSKit {

class GameCenterDynamicData;

// One leaderboard entry as the service gives it. The display name loses the directional
// formatting marks U+202A, U+200E and U+202C that some services wrap names in.
class LeaderboardItem {
 public:
  LeaderboardItem(std::string playerDisplayName, int32_t score, std::string formattedScore,
                  bool isLocalPlayer, int32_t rank);
  int32_t Score() const { return _score; }
  const std::string& FormattedScore() const { return _formattedScore; }
  const std::string& PlayerDisplayName() const { return _playerDisplayName; }
  bool IsLocalPlayer() const { return _isLocalPlayer; }
  int32_t Rank() const { return _rank; }

  // The name without the directional marks (UTF-8 in, UTF-8 out).
  static std::string StripDirectionalMarks(std::string name);

 private:
  std::string _playerDisplayName;
  int32_t _score;
  std::string _formattedScore;
  bool _isLocalPlayer;
  int32_t _rank;  // 1 = best
};

// An achievement's progress as the service reports it (percent, 0..100).
struct Achievement {
  Achievement(std::string identifier, float percentComplete)
      : Identifier(std::move(identifier)), PercentComplete(percentComplete) {}
  std::string Identifier;
  float PercentComplete;
};

using LeaderboardList = std::vector<LeaderboardItem>;
// (error, leaderboardID, friends entries, everyone entries); the lists are null on error.
using RetrieveScoresInLeaderboardDelegate =
    std::function<void(bool, const std::string&, const LeaderboardList*, const LeaderboardList*)>;
using ReportScoresInLeaderboardDelegate = std::function<void(bool, const std::string&, int32_t)>;
using InitAuthenticationdDelegate = std::function<void(bool)>;

class GameCenterManager : public PersistentSingleton<GameCenterManager> {
 public:
  static constexpr float kScoreReuploadDelayTime = 15.0f;  // game seconds between re-posts
  static constexpr float kConnectAfterInitTime = 1.0f;     // game seconds

  static void Describe(engine::TypeInfo<GameCenterManager>& t);

  engine::Event<void()> LocalPlayerDidAuthenticateEvent;
  engine::Event<void()> LocalPlayerDidUnauthenticateEvent;

  void Init();
  void LocalPlayerAuthenticatedHandler();
  void LocalPlayerNotAuthenticatedHandler();
  void Reconnect(bool userAction);

  void ReportScore(const std::string& leaderboardID, int32_t score);
  void ReportScoreHandler(bool error, const std::string& leaderboardID, int32_t score);
  void Retrieve3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID, float levelTime,
                                                      RetrieveScoresInLeaderboardDelegate completion);

  void ReportAchievement(const std::string& achievementID, float percent);
  void LoadAchievements();
  void ResetAchievements();
  void PresentGameCenterViewController();
  void PresentLeaderboardViewController(const std::string& leaderboardID);

  bool IsLocalPlayerAuthenticated() const { return _authenticated; }
  bool DidTryConnect() const { return didTryConnect; }
  // The achievement list last loaded from the service; empty in this edition.
  const std::vector<Achievement>& LastLoadedAchievements() const;
  void SetLastLoadedAchievements(std::vector<Achievement> achievements);

 private:
  engine::Sequence ResubmitScores();
  engine::Sequence ConnectAfterInit();
  static GameCenterDynamicData* ScoreBook();

  bool didTryConnect = false;
  bool _authenticated = false;
};

}  // namespace QXiOSKit
