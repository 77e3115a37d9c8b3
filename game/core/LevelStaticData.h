#pragma once
// LevelStaticData: the designer's description of one level (read-only content).
//
//   SceneName()            scene loaded to play the level ("Level-..." or "LevelT...")
//   LevelID()              identifier; the display name is the string "LevelName" + LevelID()
//   IsTutorial()           tutorial: no leaderboard, no coin/crystal/no-switch objectives,
//                          not counted in the game's tessil total
//   TimeForGoldMedal()     gold limit, seconds (a time equal to it earns gold)
//   TimeForSilverMedal()   silver limit, seconds, not below the gold limit
//   TessilsToUnlock()      completed objectives the player must own to play the level
//   LeaderboardID()        the leaderboard number as decimal text ("12", "-3"); everything
//                          outside this record names a leaderboard by this text
//   LeaderboardNumber()    the number itself
//
//   MedalTypeForTime(t)     Gold if t <= gold, else Silver if t <= silver, else Bronze
//                           (also Bronze for a time that is not a number)
//   NextMedalTimeForTime(t) limit of the next better medal: 0 for a gold time, the gold
//                           limit for a silver time, else the silver limit
//   LeaderboardIDtoRankingCategory(text)  text parsed as an unsigned 32-bit decimal for a
//                           console ranking service; 0 (and a log line) when it is not one
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Medal.h"

class LevelStaticData {
public:
    LevelStaticData() = default;
    LevelStaticData(std::string sceneName, std::string levelID, bool isTutorial, float timeForGoldMedal,
                    float timeForSilverMedal, int32_t tessilsToUnlock, int32_t leaderboardID);

    const std::string& SceneName() const { return _sceneName; }
    const std::string& LevelID() const { return _levelID; }
    bool IsTutorial() const { return _isTutorial; }
    float TimeForGoldMedal() const { return _timeForGoldMedal; }
    float TimeForSilverMedal() const { return _timeForSilverMedal; }
    int32_t TessilsToUnlock() const { return _tessilsToUnlock; }
    const std::string& LeaderboardID() const { return _leaderboardIDText; }
    int32_t LeaderboardNumber() const { return _leaderboardID; }

    Medal::MedalTypeEnum MedalTypeForTime(float time) const;
    float NextMedalTimeForTime(float time) const;

    static uint32_t LeaderboardIDtoRankingCategory(std::string_view leaderboardID);

private:
    std::string _sceneName;
    std::string _levelID;
    bool _isTutorial = false;
    float _timeForGoldMedal = 0.0f;
    float _timeForSilverMedal = 0.0f;
    int32_t _tessilsToUnlock = 0;
    int32_t _leaderboardID = 0;
    std::string _leaderboardIDText = "0"; // kept so LeaderboardID() never allocates
};
