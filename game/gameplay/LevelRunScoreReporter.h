#pragma once
// LevelRunScoreReporter: where a finished run's score goes. The leaderboards manager derives
// from it; the run reports to every one found in the loaded scenes (none: nothing reported).
//
//   ReportScore(leaderboardID, score)   leaderboardID: decimal text of the level's leaderboard
//                                       number; score: whole milliseconds
#include <cstdint>
#include <string>

#include "engine/base/Component.h"

class LevelRunScoreReporter : public engine::Behaviour {
public:
    virtual void ReportScore(const std::string& leaderboardID, int32_t score) = 0;
};
