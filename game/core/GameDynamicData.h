#pragma once
// GameDynamicData: the root of the progress tree, one per installation: the players, the
// language choice and the game service's score bookkeeping. The save file holds exactly
// this tree.
//
//   PlayerData(n)               grow _players to capacity n + 1, fill an empty slot with a
//                               new player, return it (shared, mutable)
//   CurrentPlayerData()         PlayerData(CurrentPlayerNum()); a fresh tree thus gets a
//                               two-slot player array with player 0 in slot 0
//   CurrentPlayerNum()          0 unless a save file said otherwise
//   kMaxPlayerNum               the highest player number there is; the save reader refuses a
//                               file naming a higher one or holding a longer player array, and
//                               PlayerData refuses one, so the player array never grows past
//                               kMaxPlayerNum + 2 slots and every saved file reads back
//   LanguageCode() / SetLanguageCode()        the language of the loaded string table
//   UserLanguageUsed() / SetUserLanguageUsed()
//   GameCenterDynamicData()     the score bookkeeping, made empty on first access
//   PlayersSlots() UnusedLanguageCode() GameCenterDynamicDataSlot()
//                               the raw members, as the save file holds them
//
// QXLocalization::LanguageCode is declared here without its enumerators; its full
// definition must keep the underlying type int32_t.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/GameCenterDynamicData.h"
#include "game/core/PlayerDynamicData.h"

namespace QXLocalization {
enum class LanguageCode : int32_t;
}

class GameDynamicData {
 public:
  using Ptr = std::shared_ptr<GameDynamicData>;
  using PlayerArray = std::optional<std::vector<PlayerDynamicData::Ptr>>;

  // The game has one player (0); the room above is for hand-edited saves and later profiles.
  static constexpr int32_t kMaxPlayerNum = 255;
  // Longest player array: the growth rule adds one slot to the capacity kMaxPlayerNum + 1.
  static constexpr size_t kMaxPlayerSlots = static_cast<size_t>(kMaxPlayerNum) + 2;

  GameDynamicData() = default;
  GameDynamicData(PlayerArray players, int currentPlayerNum,
                  QXLocalization::LanguageCode unusedLanguageCode, bool userLanguageUsed,
                  QXiOSKit::GameCenterDynamicData::Ptr gameCenterDynamicData,
                  QXLocalization::LanguageCode languageCode);

  PlayerDynamicData::Ptr PlayerData(int playerNum);
  PlayerDynamicData::Ptr CurrentPlayerData() { return PlayerData(_currentPlayerNum); }
  int CurrentPlayerNum() const { return _currentPlayerNum; }

  QXLocalization::LanguageCode LanguageCode() const { return _languageCodeProperty; }
  void SetLanguageCode(QXLocalization::LanguageCode languageCode) {
    _languageCodeProperty = languageCode;
  }
  bool UserLanguageUsed() const { return _userLanguageUsed; }
  void SetUserLanguageUsed(bool userLanguageUsed) { _userLanguageUsed = userLanguageUsed; }

  QXiOSKit::GameCenterDynamicData& GameCenterDynamicData();

  const PlayerArray& PlayersSlots() const { return _players; }
  QXLocalization::LanguageCode UnusedLanguageCode() const { return _languageCode; }
  const QXiOSKit::GameCenterDynamicData::Ptr& GameCenterDynamicDataSlot() const {
    return _gameCenterDynamicData;
  }

 private:
  PlayerArray _players;
  int _currentPlayerNum = 0;
  QXLocalization::LanguageCode _languageCode{};  // written to the file, never used (always 0)
  bool _userLanguageUsed = false;
  QXiOSKit::GameCenterDynamicData::Ptr _gameCenterDynamicData;
  QXLocalization::LanguageCode _languageCodeProperty{};  // "<LanguageCode>k__BackingField"
};
