#pragma once
// QXiOSKit::GameCenterDynamicData: the game service's score bookkeeping kept in the progress
// tree: pending scores (posted but not confirmed) and confirmed scores, per leaderboard
// identifier, in milliseconds (smaller is better).
//
//   AddNonSubmittedScore(id, score)                        keep the smaller pending score
//   GetNonSubmittedScoreForLeaderboardID(id)               the pending score, or -1
//   AddSubmittedScoreAndRemoveFromNonSubmittedScores(id, score)
//                                                          confirm; drop a pending score
//                                                          that is not better
//   ClearNonSubmittedScores()
//   NonSubmittedScores() SubmittedScores()                 nullopt only when a save file
//                                                          held a null dictionary
//
// The last-loaded achievements list is not kept here: achievements are not serializable,
// so the save file always holds a null reference for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/core/ScoreDictionary.h"

namespace QXiOSKit {

class GameCenterDynamicData {
 public:
  using Ptr = std::shared_ptr<GameCenterDynamicData>;
  using Scores = std::optional<ScoreDictionary>;

  // Both dictionaries present and empty.
  GameCenterDynamicData();
  GameCenterDynamicData(Scores nonSubmittedScores, Scores submittedScores);

  void AddNonSubmittedScore(const std::string& leaderboardID, int32_t score);
  int32_t GetNonSubmittedScoreForLeaderboardID(const std::string& leaderboardID) const;
  void AddSubmittedScoreAndRemoveFromNonSubmittedScores(const std::string& leaderboardID,
                                                        int32_t score);
  void ClearNonSubmittedScores();

  const Scores& NonSubmittedScores() const { return _nonSubmittedScores; }
  const Scores& SubmittedScores() const { return _submittedScores; }

 private:
  Scores _nonSubmittedScores;
  Scores _submittedScores;
};

}  // namespace QXiOSKit
