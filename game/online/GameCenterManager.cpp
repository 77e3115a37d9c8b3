/*
 * Keeps the local sign-in state and files scores in the pending side of the progress data's score
 * book. Init and Reconnect both end in LocalPlayerAuthenticatedHandler, which sets the flag,
 * starts posting pending scores again and then tells listeners. ReportScoreHandler moves a score
 * to the submitted side after a successful answer. A retrieval made while signed out fails first
 * and then connects if no attempt was made before. The book is looked up on each use; when it is
 * absent, scores are not recorded.
 */
#include "game/online/GameCenterManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/platform/RunEvents.h"
#include "game/core/GameCenterDynamicData.h"
#include "game/core/GameDataManager.h"

namespace QXiOSKit {

std::string LeaderboardItem::StripDirectionalMarks(std::string name) {
  // U+202A and U+202C are E2 80 AA / E2 80 AC, U+200E is E2 80 8E.
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // The bound keeps both look-ahead reads inside the string, so a sequence cut off at the end is
    // copied unchanged. Where char is signed, a byte of 0xE2 is negative and would not equal the
    // constant without the cast.
    if (i + 2 < name.size() && static_cast<unsigned char>(name[i]) == 0xE2 &&
        static_cast<unsigned char>(name[i + 1]) == 0x80) {
      const unsigned char c = static_cast<unsigned char>(name[i + 2]);
      if (c == 0xAA || c == 0xAC || c == 0x8E) {
        // With the loop's own ++i this passes over three bytes: E2 80 8E 41 becomes 41.
        i += 2;
        continue;
      }
    }
    out.push_back(name[i]);
  }
  return out;
}

LeaderboardItem::LeaderboardItem(std::string playerDisplayName, int32_t score, std::string formattedScore,
                                 bool isLocalPlayer, int32_t rank)
    : _playerDisplayName(StripDirectionalMarks(std::move(playerDisplayName))),
      _score(score),
      _formattedScore(std::move(formattedScore)),
      _isLocalPlayer(isLocalPlayer),
      _rank(rank) {}

namespace {
// Kept beside the manager rather than in the save: achievements are not serializable.
std::vector<Achievement>& LoadedAchievements() {
  // Built on the first call and kept until the program ends, so the list does not go away with a
  // manager instance.
  static std::vector<Achievement> list;
  return list;
}
}  // namespace

void GameCenterManager::Describe(engine::TypeInfo<GameCenterManager>& t) { (void)t; }

GameCenterDynamicData* GameCenterManager::ScoreBook() {
  GameDataManager* data = GameDataManager::Instance();
  return data ? &data->GameDynamicData().GameCenterDynamicData() : nullptr;
}

void GameCenterManager::Init() { LocalPlayerAuthenticatedHandler(); }

void GameCenterManager::LocalPlayerAuthenticatedHandler() {
  // Set before the event is raised, so a listener that asks IsLocalPlayerAuthenticated already
  // gets true.
  _authenticated = true;
  StartSequence(ResubmitScores());
  LocalPlayerDidAuthenticateEvent.Raise();
}

void GameCenterManager::LocalPlayerNotAuthenticatedHandler() {
  _authenticated = false;
  LocalPlayerDidUnauthenticateEvent.Raise();
}

void GameCenterManager::Reconnect(bool /*userAction*/) {
  didTryConnect = true;
  engine::Log::Info("Reconnecting");
  LocalPlayerAuthenticatedHandler();
}

void GameCenterManager::ReportScore(const std::string& leaderboardID, int32_t score) {
  engine::Log::Info("report - leaderboardID " + leaderboardID);
  if (GameCenterDynamicData* book = ScoreBook()) book->AddNonSubmittedScore(leaderboardID, score);
  // With a platform service, a signed-in player's score is posted here and its answer goes to
  // ReportScoreHandler. Nothing is posted in this edition.
}

void GameCenterManager::ReportScoreHandler(bool error, const std::string& leaderboardID, int32_t score) {
  // A failed post leaves the score pending, so the next sign-in posts it again.
  if (error) return;
  if (GameCenterDynamicData* book = ScoreBook()) book->AddSubmittedScoreAndRemoveFromNonSubmittedScores(leaderboardID, score);
}

void GameCenterManager::Retrieve3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID,
                                                                         float /*levelTime*/,
                                                                         RetrieveScoresInLeaderboardDelegate completion) {
  if (!_authenticated) {
    // The caller gets its error even though Reconnect signs in right afterwards; only a later
    // request takes the signed-in path. didTryConnect keeps this automatic attempt from being
    // repeated.
    if (completion) completion(true, leaderboardID, nullptr, nullptr);
    if (!didTryConnect) Reconnect(false);
    return;
  }
  // Signed in: a service would post a first score (when none is known) or fetch the entries and
  // answer. Without one the request stays unanswered; callers keep their loading state.
}

void GameCenterManager::ReportAchievement(const std::string& achievementID, float percent) {
  if (engine::RunEventsEnabled())
    engine::EmitRunEvent("achievement", {{"identifier", achievementID}, {"percent", percent}});
}

void GameCenterManager::LoadAchievements() {}
void GameCenterManager::ResetAchievements() {}
void GameCenterManager::PresentGameCenterViewController() {}
void GameCenterManager::PresentLeaderboardViewController(const std::string& /*leaderboardID*/) {}

const std::vector<Achievement>& GameCenterManager::LastLoadedAchievements() const { return LoadedAchievements(); }
void GameCenterManager::SetLastLoadedAchievements(std::vector<Achievement> achievements) {
  LoadedAchievements() = std::move(achievements);
}

engine::Sequence GameCenterManager::ResubmitScores() {
  // A copy, because ReportScore adds to the same book between the waits and could disturb a walk
  // over the live pairs. The wait comes before each post: three pending scores go out after about
  // 15, 30 and 45 seconds.
  std::vector<ScoreDictionary::Pair> pending;
  if (GameCenterDynamicData* book = ScoreBook())
    if (book->NonSubmittedScores()) pending = book->NonSubmittedScores()->Pairs();
  for (const ScoreDictionary::Pair& entry : pending) {
    co_await engine::WaitForSeconds{kScoreReuploadDelayTime};
    ReportScore(entry.first, entry.second);
  }
}

engine::Sequence GameCenterManager::ConnectAfterInit() {
  co_await engine::WaitForSeconds{kConnectAfterInitTime};
  Reconnect(false);
}

}  // namespace QXiOSKit

DICHROMA_COMPONENT(QXiOSKit::GameCenterManager)
