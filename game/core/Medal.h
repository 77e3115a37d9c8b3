#pragma once
// Medal: the kinds of medal a finishing time earns.
//
//   Medal::MedalTypeEnum::None    no medal (the level was never finished)
//   Medal::MedalTypeEnum::Bronze  any finishing time
//   Medal::MedalTypeEnum::Silver  at most the level's silver limit
//   Medal::MedalTypeEnum::Gold    at most the level's gold limit
//
// The limits and the rule that picks a medal live on LevelStaticData
// (MedalTypeForTime, NextMedalTimeForTime).
#include <cstdint>

class Medal {
public:
    enum class MedalTypeEnum : int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };
};
