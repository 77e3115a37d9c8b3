#include "game/core/LevelStaticData.h"

#include <charconv>
#include <utility>

#include "engine/base/Log.h"

LevelStaticData::LevelStaticData(std::string sceneName, std::string levelID, bool isTutorial, float timeForGoldMedal,
                                 float timeForSilverMedal, int32_t tessilsToUnlock, int32_t leaderboardID)
    : _sceneName(std::move(sceneName)),
      _levelID(std::move(levelID)),
      _isTutorial(isTutorial),
      _timeForGoldMedal(timeForGoldMedal),
      _timeForSilverMedal(timeForSilverMedal),
      _tessilsToUnlock(tessilsToUnlock),
      _leaderboardID(leaderboardID),
      _leaderboardIDText(std::to_string(leaderboardID)) {}

// Both limits include equality. A NaN time fails every comparison and falls through
// to Bronze: a finished run always earns at least bronze.
Medal::MedalTypeEnum LevelStaticData::MedalTypeForTime(float time) const {
    if (time <= _timeForGoldMedal) return Medal::MedalTypeEnum::Gold;
    if (time <= _timeForSilverMedal) return Medal::MedalTypeEnum::Silver;
    return Medal::MedalTypeEnum::Bronze;
}

float LevelStaticData::NextMedalTimeForTime(float time) const {
    if (time <= _timeForGoldMedal) return 0.0f;
    if (time <= _timeForSilverMedal) return _timeForGoldMedal;
    return _timeForSilverMedal;
}

uint32_t LevelStaticData::LeaderboardIDtoRankingCategory(std::string_view leaderboardID) {
    // Digits only: from_chars rejects a sign, blanks and an empty text, and reports
    // values beyond 32 bits as out of range; trailing characters are caught below.
    uint32_t category = 0;
    const char* first = leaderboardID.data();
    const char* last = first + leaderboardID.size();
    auto [end, error] = std::from_chars(first, last, category, 10);
    if (leaderboardID.empty() || error != std::errc() || end != last) {
        engine::Log::Info("LeaderboardID (" + std::string(leaderboardID) + ") is not convertable to Nex's rank category");
        return 0;
    }
    return category;
}
