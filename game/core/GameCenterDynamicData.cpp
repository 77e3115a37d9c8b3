/*
 * Moves each leaderboard's score from pending to confirmed, keeping the smaller value whenever a
 * score is added on either side. A dictionary may be null when a caller passed it in, so adding
 * creates it first and reading treats null as empty.
 */
#include "game/core/GameCenterDynamicData.h"

#include <algorithm>

#include "game/core/CoreLog.h"

namespace QXiOSKit {

GameCenterDynamicData::GameCenterDynamicData()
    : _nonSubmittedScores(ScoreDictionary{}), _submittedScores(ScoreDictionary{}) {}

GameCenterDynamicData::GameCenterDynamicData(Scores nonSubmittedScores, Scores submittedScores)
    : _nonSubmittedScores(std::move(nonSubmittedScores)),
      _submittedScores(std::move(submittedScores)) {}

void GameCenterDynamicData::AddNonSubmittedScore(const std::string& leaderboardID, int32_t score) {
  if (!_nonSubmittedScores) _nonSubmittedScores.emplace();
  int32_t pending;
  if (_nonSubmittedScores->TryGetValue(leaderboardID, pending)) score = std::min(score, pending);
  _nonSubmittedScores->Set(leaderboardID, score);
}

int32_t GameCenterDynamicData::GetNonSubmittedScoreForLeaderboardID(
    const std::string& leaderboardID) const {
  int32_t pending;
  if (_nonSubmittedScores && _nonSubmittedScores->TryGetValue(leaderboardID, pending))
    return pending;
  return -1;
}

void GameCenterDynamicData::AddSubmittedScoreAndRemoveFromNonSubmittedScores(
    const std::string& leaderboardID, int32_t score) {
  CoreLog::Info("adding submitted score");
  if (!_submittedScores) _submittedScores.emplace();
  int32_t confirmed;
  // The best confirmed score wins: with 900 stored, confirming 1000 keeps 900, and that 900 is
  // what the pending score is compared with next.
  if (_submittedScores->TryGetValue(leaderboardID, confirmed)) score = std::min(score, confirmed);
  int32_t pending;
  // A pending 850 against a confirmed 900 stays, since it is better and still unconfirmed; an
  // equal one goes.
  if (_nonSubmittedScores && _nonSubmittedScores->TryGetValue(leaderboardID, pending) &&
      pending >= score)
    _nonSubmittedScores->Remove(leaderboardID);
  _submittedScores->Set(leaderboardID, score);
}

void GameCenterDynamicData::ClearNonSubmittedScores() {
  if (_nonSubmittedScores) _nonSubmittedScores->Clear();
}

}  // namespace QXiOSKit
