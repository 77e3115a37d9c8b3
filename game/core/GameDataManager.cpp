#include "game/core/GameDataManager.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/ComponentRegistry.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RunEvents.h"
#include "game/core/GameStaticDataReader.h"
#include "game/core/SaveFileError.h"
#include "game/core/SerializationHelpers.h"

namespace {

std::unique_ptr<const GameStaticData> ReadStaticData() {
    try {
        return std::make_unique<const GameStaticData>(
            GameStaticDataReader::ReadResource(engine::Resources::Root(), GameDataManager::kGameStaticDataFileName));
    } catch (const StaticDataError& error) {
        engine::Log::Error(error.what());
        return nullptr;
    }
}

// The smaller / larger of two values, ignoring a value that is not a number, so a damaged
// record can never poison a good one.
float Smaller(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return b < a ? b : a;
}

float Larger(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return b > a ? b : a;
}

} // namespace

DICHROMA_REGISTER_COMPONENT(GameDataManager);

GameDataManager::GameDataManager() : _gameStaticData(ReadStaticData()), _gameDynamicData(LoadGameDynamicData()) {
    if (!_gameDynamicData) _gameDynamicData = std::make_shared<::GameDynamicData>();
}

int GameDataManager::LastPlayedLevelNumForCurrentPlayer() { return CurrentPlayer().LastPlayedLevelNum(); }
int GameDataManager::LastPlayedWorldNumForCurrentPlayer() { return CurrentPlayer().LastPlayedWorldNum(); }

int GameDataManager::NumberOfWorlds() const {
    return _gameStaticData ? static_cast<int>(_gameStaticData->Worlds().size()) : 0;
}

const WorldStaticData* GameDataManager::WorldStaticData(int worldNum) const {
    if (worldNum < 0 || worldNum >= NumberOfWorlds()) return nullptr;
    return &_gameStaticData->Worlds()[static_cast<size_t>(worldNum)];
}

const LevelStaticData* GameDataManager::LevelStaticData(int worldNum, int levelNum) const {
    const ::WorldStaticData* world = WorldStaticData(worldNum);
    if (world == nullptr || levelNum < 0 || levelNum >= world->NumberOfLevels()) return nullptr;
    return &world->Levels()[static_cast<size_t>(levelNum)];
}

WorldDynamicData::Ptr GameDataManager::WorldDynamicDataForCurrenctPlayer(int worldNum) {
    return CurrentPlayer().WorldData(worldNum);
}

LevelDynamicData::Ptr GameDataManager::LevelDynamicDataForCurrentPlayer(int worldNum, int levelNum) {
    return CurrentPlayer().WorldData(worldNum)->LevelData(levelNum);
}

LevelDynamicData::Ptr GameDataManager::PresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum) {
    return CurrentPlayer().WorldData(worldNum)->PresentedLevelData(levelNum);
}

void GameDataManager::SetLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum, LevelDynamicData::Ptr data) {
    CurrentPlayer().WorldData(worldNum)->SetLevelData(levelNum, std::move(data));
}

void GameDataManager::SetPresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum,
                                                                   LevelDynamicData::Ptr data) {
    CurrentPlayer().WorldData(worldNum)->SetPresentedLevelData(levelNum, std::move(data));
}

void GameDataManager::SetLastPlayedLevelForCurrentPlayer(int worldNum, int levelNum) {
    CurrentPlayer().SetLastPlayedLevel(worldNum, levelNum);
}

int GameDataManager::AllTessilsCount() const {
    if (!_gameStaticData) return 0;
    return PlayerDynamicData::AllTessilsCount(_gameStaticData->NumberOfAllLevels() -
                                              _gameStaticData->NumberOfTutorialLevels());
}

bool GameDataManager::CanCompleteExtraStarObjective() {
    const int lastWorldNum = NumberOfWorlds() - 1;
    const ::WorldStaticData* lastWorld = WorldStaticData(lastWorldNum);
    if (lastWorld == nullptr) return false;
    return CurrentPlayer().CanCompleteExtraStarObjective(lastWorldNum, lastWorld->NumberOfLevels() - 1);
}

LevelDynamicData::Ptr GameDataManager::MergeLevelDynamicData(const LevelDynamicData& data0, const LevelDynamicData& data1) {
    using Objective = LevelDynamicData::ObjectiveEnum;
    auto either = [&](Objective objective) { return data0.Objective(objective) || data1.Objective(objective); };

    float time = 0.0f;
    if (data0.IsFinished()) {
        time = data1.IsFinished() ? Smaller(data0.Time(), data1.Time()) : data0.Time();
    } else if (data1.IsFinished()) {
        time = data1.Time();
    }
    return std::make_shared<const LevelDynamicData>(
        data0.IsFinished() || data1.IsFinished(), Larger(data0.Progress(), data1.Progress()), either(Objective::Coins),
        either(Objective::Crystals), either(Objective::NoColorSwitch), either(Objective::ExtraStar), time);
}

LevelStateEnum GameDataManager::LevelState(int worldNum, int levelNum, bool presented) {
    const ::LevelStaticData* level = LevelStaticData(worldNum, levelNum);
    if (level == nullptr) return LevelStateEnum::Locked;
    PlayerDynamicData& player = CurrentPlayer();
    WorldDynamicData& world = *player.WorldData(worldNum);

    const LevelDynamicData::Ptr record = presented ? world.PresentedLevelData(levelNum) : world.LevelData(levelNum);
    if (record->IsFinished()) return LevelStateEnum::Finished;

    const int finishedLevels = presented ? world.NumberOfPresentedFinishedLevels() : world.NumberOfFinishedLevels();
    const int tessils = presented ? player.NumberOfPresentedCompletedObjectives() : player.NumberOfCompletedObjectives();
    if (finishedLevels >= levelNum && tessils >= level->TessilsToUnlock()) return LevelStateEnum::Unfinished;
    return LevelStateEnum::Locked;
}

LevelStateEnum GameDataManager::LevelStateForCurrentPlayer(int worldNum, int levelNum) {
    return LevelState(worldNum, levelNum, false);
}

LevelStateEnum GameDataManager::PresentedLevelStateForCurrentPlayer(int worldNum, int levelNum) {
    return LevelState(worldNum, levelNum, true);
}

bool GameDataManager::IsWorldShownOpen(int worldNum) {
    if (worldNum == 0) return true;
    const ::WorldStaticData* world = WorldStaticData(worldNum);
    if (world == nullptr) return false;
    return world->IsSpecialAndAlwaysUnlock() || CurrentPlayer().WorldData(worldNum)->UnlockWasShown();
}

void GameDataManager::MarkUnlockWasShownForWorldsWithFinishedFirstLevel() {
    for (int worldNum = 1; worldNum < NumberOfWorlds(); ++worldNum) {
        WorldDynamicData& world = *CurrentPlayer().WorldData(worldNum);
        if (world.LevelData(0)->IsFinished()) world.MarkUnlockWasShown();
    }
}

bool GameDataManager::IsWorldUnlockDue(int worldNum) {
    if (worldNum < 1 || worldNum >= NumberOfWorlds()) return false;
    if (CurrentPlayer().WorldData(worldNum)->UnlockWasShown()) return false;
    const int previousWorldNum = worldNum - 1;
    const int lastLevelNum = WorldStaticData(previousWorldNum)->NumberOfLevels() - 1;
    return LevelDynamicDataForCurrentPlayer(previousWorldNum, lastLevelNum)->IsFinished();
}

int GameDataManager::TakeDueWorldUnlock() {
    for (int worldNum = 1; worldNum < NumberOfWorlds(); ++worldNum) {
        if (IsWorldUnlockDue(worldNum)) {
            CurrentPlayer().WorldData(worldNum)->MarkUnlockWasShown();
            return worldNum;
        }
    }
    return -1;
}

std::string GameDataManager::SaveFilePath() {
    return engine::Platform::PersistentDataPath() + "/" + kGameDynamicDataFileName;
}

void GameDataManager::ResetProgress() {
    std::error_code error;
    std::filesystem::remove(SaveFilePath(), error);
    if (error) engine::Log::Error("Could not delete the save file " + SaveFilePath() + ": " + error.message());
    _gameDynamicData = std::make_shared<::GameDynamicData>();
}

void GameDataManager::Save() { SaveGameDynamicData(*_gameDynamicData); }

void GameDataManager::SaveGameDynamicData(const ::GameDynamicData& gameDynamicData) {
    try {
        SerializationHelpers::SerializeObjectToFile(SaveFilePath(), gameDynamicData);
    } catch (const std::exception& error) {
        engine::EmitRunEvent("save", {{"ok", false}, {"error", error.what()}});
        throw;
    }
    engine::EmitRunEvent("save", {{"ok", true}});
}

// An unreadable save still starts the game fresh and silently, but its bytes are kept
// beside it ("GameDynamicData.unreadable") before the next save replaces the file, so a
// damaged save can still be looked at or repaired instead of being lost.
GameDynamicData::Ptr GameDataManager::LoadGameDynamicData() {
    const std::string path = SaveFilePath();
    GameDynamicData::Ptr game = SerializationHelpers::DeserializeDataFromFile<::GameDynamicData>(path);
    if (!game) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0 && !error) {
            std::filesystem::copy_file(path, UnreadableSaveFilePath(), std::filesystem::copy_options::overwrite_existing,
                                       error);
        }
    }
    return game;
}

std::string GameDataManager::UnreadableSaveFilePath() { return SaveFilePath() + ".unreadable"; }

// The engine's notifications have no caller to hand a failure to: the writer has already
// logged a SaveFileError (file and cause); anything else is logged here.
void GameDataManager::SaveFromNotification(const char* when) {
    try {
        Save();
    } catch (const SaveFileError&) {
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Saving the progress ") + when + " failed: " + error.what());
    }
}

void GameDataManager::OnApplicationPause(bool paused) {
    if (paused) SaveFromNotification("on pause");
}

void GameDataManager::OnApplicationQuit() { SaveFromNotification("on quit"); }

PlayerDynamicData::Ptr GameDataManager::CurrentPlayerData() {
    GameDataManager* manager = Instance();
    return manager ? manager->_gameDynamicData->CurrentPlayerData() : nullptr;
}
