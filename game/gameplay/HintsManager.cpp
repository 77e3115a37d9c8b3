/*
 * Answers whether a hint is due by testing the player's shown flag first and then the number of
 * objectives earned on the level. Asking changes nothing, so the caller must report the display
 * through the matching WasShown method, or the same hint stays due.
 */
#include "game/gameplay/HintsManager.h"

#include "engine/data/Reflection.h"

#include "game/core/GameDataManager.h"
#include "game/core/LevelStaticData.h"

namespace {

// Objectives earned on a playable (non-tutorial) level, or -1 when it shows no hints.
int EarnedObjectivesOfPlayableLevel(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return -1;
    const LevelStaticData* level = data->LevelStaticData(worldNum, levelNum);
    if (level == nullptr || level->IsTutorial()) return -1;
    LevelDynamicData::Ptr record = data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum);
    // A playable level without a progress record gives 0, which, like -1, passes neither caller's
    // test.
    return record ? record->NumberOfCompletedObjectives() : 0;
}

}  // namespace

bool HintsManager::ShouldShowSpeedUpPickupsHint(int worldNum, int levelNum) {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player || player->SpeedUpPickupsHintWasShown()) return false;
    return EarnedObjectivesOfPlayableLevel(worldNum, levelNum) >= 1;
}

bool HintsManager::ShouldShowLateColorSwitchHint(int worldNum, int levelNum) {
    PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData();
    if (!player || player->LateColorSwitchHintWasShown()) return false;
    // Three objectives also satisfy the speed-up test, so both hints can be due for the same
    // level.
    return EarnedObjectivesOfPlayableLevel(worldNum, levelNum) == 3;
}

void HintsManager::SpeedUpPickupsHintWasShown() {
    // Without a current player nothing is recorded.
    if (PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData()) player->SetSpeedUpPickupsHintWasShown();
}

void HintsManager::LateColorSwitchHintWasShown() {
    if (PlayerDynamicData::Ptr player = GameDataManager::CurrentPlayerData()) player->SetLateColorSwitchHintWasShown();
}

DICHROMA_ENUM(HintsManager::HintsEnum, {"None", HintsManager::HintsEnum::None},
              {"SpeedUpPickups", HintsManager::HintsEnum::SpeedUpPickups},
              {"LateColorSwitch", HintsManager::HintsEnum::LateColorSwitch})
