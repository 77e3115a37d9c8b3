/*
 * Holds the root of a player's saved progress and creates missing parts on demand. PlayerData and
 * GameCenterDynamicData both fill an empty slot on first access, so even a read can change the
 * tree.
 */
#include "game/core/GameDynamicData.h"

#include <stdexcept>
#include <string>

#include "game/util/ArrayHelpers.h"

GameDynamicData::GameDynamicData(PlayerArray players, int currentPlayerNum,
                                 QXLocalization::LanguageCode unusedLanguageCode,
                                 bool userLanguageUsed,
                                 QXiOSKit::GameCenterDynamicData::Ptr gameCenterDynamicData,
                                 QXLocalization::LanguageCode languageCode)
    : _players(std::move(players)),
      _currentPlayerNum(currentPlayerNum),
      _languageCode(unusedLanguageCode),
      _userLanguageUsed(userLanguageUsed),
      _gameCenterDynamicData(std::move(gameCenterDynamicData)),
      _languageCodeProperty(languageCode) {}

PlayerDynamicData::Ptr GameDynamicData::PlayerData(int playerNum) {
  if (playerNum < 0) throw std::out_of_range("player number below 0");
  // Both range checks must come before the array grows: they bound the allocation and keep
  // playerNum + 1 from overflowing.
  if (playerNum > kMaxPlayerNum) throw std::out_of_range("player number above " + std::to_string(kMaxPlayerNum));
  ArrayHelpers::CreateOrEnlargeArray(_players, playerNum + 1);
  // A reference, not a copy, so that the new player is stored in the array and later calls return
  // the same object.
  PlayerDynamicData::Ptr& slot = (*_players)[static_cast<size_t>(playerNum)];
  if (!slot) slot = std::make_shared<PlayerDynamicData>();
  return slot;
}

QXiOSKit::GameCenterDynamicData& GameDynamicData::GameCenterDynamicData() {
  if (!_gameCenterDynamicData) _gameCenterDynamicData = std::make_shared<QXiOSKit::GameCenterDynamicData>();
  return *_gameCenterDynamicData;
}
