#pragma once
// GameDataManager: the one owner of the game's data for the whole run: the static
// description of worlds and levels and the player's progress tree, and the only writer of
// the save file (persistent data folder + "/GameDynamicData").
//
// Created on first GameDataManager::Instance() (a PersistentSingleton); at creation it
// reads the static data asset "GameStaticData" (from engine::Resources::Root(), through
// GameStaticDataReader, which also reads the world files and checks them) and the save file. It
// saves when the program is sent to the background and when it quits.
//
// The save file and the data folder:
//   - a missing save starts fresh;
//   - a save that was read but is not a save (damaged) starts fresh with a warning, and its
//     bytes are kept beside it as "GameDynamicData.unreadable-YYYYMMDD-HHMMSS[-NNN]" (UTC; the newest
//     kKeptUnreadableCopies such copies stay, at most 16 MiB each, written whole or not at
//     all) before the next save replaces it;
//   - a save that exists but cannot be opened or read (permission, I/O error, no descriptors)
//     starts fresh and is never written over: saving is off for the run;
//   - the manager holds the data folder's lock (engine::FolderLock) for its life; when another
//     process holds it (a second game on the same folder) saving is off for the run too.
// When saving is off the reason is logged once as an error and shown in the window title;
// Save() then throws SaveFileError without writing, and ResetProgress() deletes nothing.
//
// Static data (nullptr when the asset failed to load or a number is out of range):
//   GameStaticData()  WorldStaticData(w)  LevelStaticData(w, l)  NumberOfWorlds()
// Progress of the current player (records are created on demand, never null):
//   static CurrentPlayerData()            nullptr only while the program shuts down
//   GameDynamicData()
//   LastPlayedWorldNumForCurrentPlayer()  LastPlayedLevelNumForCurrentPlayer()
//   WorldDynamicDataForCurrenctPlayer(w)
//   LevelDynamicDataForCurrentPlayer(w, l)   PresentedLevelDynamicDataForCurrentPlayer(w, l)
//   SetLevelDynamicDataForCurrentPlayer(w, l, record)
//   SetPresentedLevelDynamicDataForCurrentPlayer(w, l, record)
//   SetLastPlayedLevelForCurrentPlayer(w, l)
//   AllTessilsCount()                      4 per non-tutorial level of the static data
//   CanCompleteExtraStarObjective()        the last level of the last world is finished
// Rules:
//   static MergeLevelDynamicData(stored, result)  objectives OR-ed, best time of finished
//                                          runs, larger progress, finished if either was
//   LevelStateForCurrentPlayer(w, l) / PresentedLevelStateForCurrentPlayer(w, l)
//       Finished if finished; else Unfinished (open) when the world has at least l finished
//       levels and the player owns at least the level's TessilsToUnlock; else Locked.
//       The presented form counts on the presented records.
//   IsWorldShownOpen(w)                    world 0, an unlock that was shown, or a special world
//   MarkUnlockWasShownForWorldsWithFinishedFirstLevel()   when the world selection opens
//   IsWorldUnlockDue(w)                    w >= 1, unlock not shown, last level of w - 1 finished
//   TakeDueWorldUnlock()                   the lowest due world, marked as shown; -1 when none
// Writing:
//   Save()                                 throws when the file cannot be written
//   ResetProgress()                        deletes the save file, starts a fresh tree; settings
//                                          listeners are not told
//   static SaveGameDynamicData(tree)  static LoadGameDynamicData()   SaveFilePath()
//   UnreadableSaveFilePath()               the copy of the damaged save found at the last load
//                                          ("" when none was made)
//   SaveBlockedReason()                    why saving is off in this run ("" when it is on)
//   static SavesSinceStart()               saves written and failed by this process
#include <memory>
#include <string>

#include "game/core/GameDynamicData.h"
#include "game/core/GameStaticData.h"
#include "game/core/LevelDynamicData.h"
#include "game/core/LevelStateEnum.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"

namespace engine {
class FolderLock;
}

class GameDataManager : public PersistentSingleton<GameDataManager> {
public:
    static constexpr const char* kGameStaticDataFileName = "GameStaticData";
    static constexpr const char* kGameDynamicDataFileName = "GameDynamicData";
    static constexpr const char* kGameDynamicDataKey = "GameDynamicData";
    static constexpr size_t kKeptUnreadableCopies = 5;

    GameDataManager();
    ~GameDataManager() override;

    const ::GameStaticData* GameStaticData() const { return _gameStaticData.get(); }
    ::GameDynamicData& GameDynamicData() { return *_gameDynamicData; }

    static PlayerDynamicData::Ptr CurrentPlayerData();
    int LastPlayedLevelNumForCurrentPlayer();
    int LastPlayedWorldNumForCurrentPlayer();

    int NumberOfWorlds() const;
    const ::WorldStaticData* WorldStaticData(int worldNum) const;
    const ::LevelStaticData* LevelStaticData(int worldNum, int levelNum) const;

    WorldDynamicData::Ptr WorldDynamicDataForCurrenctPlayer(int worldNum);
    LevelDynamicData::Ptr LevelDynamicDataForCurrentPlayer(int worldNum, int levelNum);
    LevelDynamicData::Ptr PresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum);
    void SetLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum, LevelDynamicData::Ptr data);
    void SetPresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum, LevelDynamicData::Ptr data);
    void SetLastPlayedLevelForCurrentPlayer(int worldNum, int levelNum);

    int AllTessilsCount() const;
    bool CanCompleteExtraStarObjective();

    static LevelDynamicData::Ptr MergeLevelDynamicData(const LevelDynamicData& data0, const LevelDynamicData& data1);

    LevelStateEnum LevelStateForCurrentPlayer(int worldNum, int levelNum);
    LevelStateEnum PresentedLevelStateForCurrentPlayer(int worldNum, int levelNum);

    bool IsWorldShownOpen(int worldNum);
    void MarkUnlockWasShownForWorldsWithFinishedFirstLevel();
    bool IsWorldUnlockDue(int worldNum);
    int TakeDueWorldUnlock();

    void ResetProgress();
    void Save();
    static void SaveGameDynamicData(const ::GameDynamicData& gameDynamicData);
    static ::GameDynamicData::Ptr LoadGameDynamicData();
    static std::string SaveFilePath();
    static std::string UnreadableSaveFilePath();
    const std::string& SaveBlockedReason() const { return _saveBlockedReason; }
    struct SaveCounts {
        int written = 0;
        int failed = 0;
    };
    static SaveCounts SavesSinceStart();

    // Engine notifications: the program goes to the background (paused) or quits.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    PlayerDynamicData& CurrentPlayer() { return *_gameDynamicData->CurrentPlayerData(); }
    LevelStateEnum LevelState(int worldNum, int levelNum, bool presented);
    void SaveFromNotification(const char* when);
    static ::GameDynamicData::Ptr Load(bool mayWrite, std::string* unavailable);

    std::unique_ptr<const ::GameStaticData> _gameStaticData;
    ::GameDynamicData::Ptr _gameDynamicData;
    std::shared_ptr<engine::FolderLock> _folderLock;
    std::string _saveBlockedReason;  // "" while saves may be written
    std::string _saveBlockedNote;    // the same, short, for the window title
};
