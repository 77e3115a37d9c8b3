/*
 * Owns the static data and the progress tree, and decides whether this process may write the save.
 * The constructor takes the folder lock first, then clears leftovers and loads; failing to lock
 * the folder or to read the save fills _saveBlockedReason, which Save and ResetProgress check
 * before touching the disk. Level queries combine the current player's records with the static
 * data, so whether a level is locked or open is computed on each call, not stored.
 */
#include "game/core/GameDataManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/ComponentRegistry.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RunEvents.h"
#include "engine/platform/Window.h"
#include "game/core/GameStaticDataReader.h"
#include "game/core/SaveFileError.h"
#include "game/core/SerializationHelpers.h"

namespace {

// A StaticDataError is logged and becomes null, which NumberOfWorlds then reports as 0 worlds and
// the lookups as null; other exceptions pass through.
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
    // A comparison with NaN is false, so the last line alone would return a whenever either value
    // is NaN. Two NaNs still give NaN.
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return b < a ? b : a;
}

float Larger(float a, float b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return b > a ? b : a;
}

// Shared by the whole process, not held by one manager: the static SaveGameDynamicData and
// LoadGameDynamicData update these without an instance.
int gSavesWritten = 0;
int gSavesFailed = 0;
std::string gLastUnreadableCopy;

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Copies of damaged saves beside the save, oldest first (names carry the UTC time they were made).
std::vector<std::filesystem::path> UnreadableCopies(const std::string& savePath) {
    std::vector<std::filesystem::path> copies;
    const std::string prefix = FileName(savePath) + ".unreadable";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(savePath).parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests only for a prefix. Names with .tmp- are skipped because they
        // belong to writes that have not finished.
        if (name.rfind(prefix, 0) != 0 || name.find(".tmp-") != std::string::npos) continue;
        if (entry.is_regular_file(error) && !entry.is_symlink(error)) copies.push_back(entry.path());
    }
    // Directory order is unspecified, while KeepUnreadableCopy deletes from the front of this
    // list, so the sort decides which copies go first.
    std::sort(copies.begin(), copies.end());
    return copies;
}

bool SameBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // The size is compared first, so a copy of another length is rejected without being read; when
    // file_size fails, the copy counts as different.
    if (std::filesystem::file_size(file, error) != bytes.size() || error) return false;
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return kept == bytes;
}

// Keeps the bytes of a damaged save beside it before the next save replaces it: a new copy
// named after the time (written whole or not at all), unless one with the same bytes is kept
// already; only the newest kKeptUnreadableCopies stay. Returns the log line saying what was done.
std::string KeepUnreadableCopy(const std::string& savePath, const std::vector<uint8_t>& bytes) {
    // Without this check, loading the same damaged file again and again would add a copy each time
    // and push older, different ones out of the kept set.
    for (const std::filesystem::path& copy : UnreadableCopies(savePath)) {
        if (SameBytes(copy, bytes)) {
            gLastUnreadableCopy = copy.string();
            return "its bytes are already kept in " + copy.string();
        }
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Largest unit first and fixed width, so sorting by name is sorting by time.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stamped = savePath + ".unreadable-" + stamp;
    std::error_code error;
    // Several in one second are numbered, zero-padded so that names sort oldest first: past the
    // highest number of that second, not into the first free name, since the oldest of them may
    // have been removed already and a new copy in its name would sort first and go next.
    int highest = 0;
    const std::string stampedName = FileName(stamped);
    for (const std::filesystem::path& kept : UnreadableCopies(savePath)) {
        const std::string name = kept.filename().string();
        if (name.rfind(stampedName, 0) != 0) continue;
        const std::string rest = name.substr(stampedName.size());
        // The plain name counts as 1, and a suffix is read past its dash: with the plain name and
        // -002 kept, highest is 2 and the next copy becomes -003.
        highest = std::max(highest, rest.empty() ? 1 : std::atoi(rest.c_str() + 1));
    }
    auto numbered = [&](int n) {
        char number[16];
        std::snprintf(number, sizeof number, "-%03d", n);
        return stamped + number;
    };
    int n = highest + 1;  // 1 is the plain name
    // The loop below steps past whatever else holds the name; symlink_status looks at a link
    // itself, so even a dangling link counts as taken.
    std::string copy = n == 1 ? stamped : numbered(n);
    while (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) copy = numbered(++n);
    std::string failure;
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Pruning happens only after the new copy exists, so a failed write leaves the older copies
    // and gLastUnreadableCopy as they were.
    if (!engine::WriteFileAtomically(copy, contents, &failure)) return "no copy of it could be kept (" + failure + ")";
    gLastUnreadableCopy = copy;
    std::vector<std::filesystem::path> copies = UnreadableCopies(savePath);
    // Adding on the left avoids the unsigned wrap of size() - 5 when there are fewer copies: 7
    // copies remove indexes 0 and 1, 3 copies remove none. The new copy is skipped even if it
    // sorts among the oldest, as it can after the clock was set back.
    for (size_t i = 0; i + GameDataManager::kKeptUnreadableCopies < copies.size(); ++i)
        if (copies[i] != copy) std::filesystem::remove(copies[i], error);
    return "its bytes are kept in " + copy;
}

// Temporary files of saves that never finished (the writer was killed). Only called while this
// process holds the folder's lock, so no other writer can be using one.
void RemoveStaleTemporaryFiles(const std::string& savePath) {
    const std::string prefix = FileName(savePath);
    std::error_code error;
    // Collected first and deleted afterwards, because it is unspecified whether a running
    // directory iteration still sees entries that were removed meanwhile.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(savePath).parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find(".tmp-") != std::string::npos && entry.is_regular_file(error) &&
            !entry.is_symlink(error))
            stale.push_back(entry.path());
    }
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file, error);
}

} // namespace

DICHROMA_REGISTER_COMPONENT(GameDataManager);

GameDataManager::GameDataManager() : _gameStaticData(ReadStaticData()) {
    const std::string folder = engine::Platform::PersistentDataPath();
    std::string lockError;
    _folderLock = engine::FolderLock::Acquire(folder, 0, lockError);
    // IsHeld tells a folder in use by another process from one that cannot be locked at all; only
    // the wording differs, since either reason turns saving off.
    if (!_folderLock && engine::FolderLock::IsHeld(folder)) {
        _saveBlockedReason = lockError + "; this game plays without saving, so that it cannot overwrite that one's "
                             "progress (quit the other one and start again to save)";
        _saveBlockedNote = "progress is NOT saved: another Dichroma uses the same data folder";
    } else if (!_folderLock) {
        _saveBlockedReason = "the data folder cannot be locked for this game (" + lockError + ")";
        _saveBlockedNote = "progress is NOT saved: the data folder cannot be used";
    } else {
        RemoveStaleTemporaryFiles(SaveFilePath());
    }
    std::string unavailable;
    // Progress is loaded even without the lock, so the player continues from the saved state;
    // false only keeps Load from writing a copy of a damaged file.
    _gameDynamicData = Load(_folderLock != nullptr, &unavailable);
    if (!unavailable.empty() && _saveBlockedReason.empty()) {
        _saveBlockedReason = unavailable + "; the game plays with fresh progress and does not write over that file "
                             "(make it readable, or move it away, and start again)";
        _saveBlockedNote = "progress is NOT saved: the save file cannot be read";
    }
    // Load returns null for each kind of fresh start; replacing it here lets GameDynamicData(),
    // CurrentPlayer() and Save() dereference the tree without a check.
    if (!_gameDynamicData) _gameDynamicData = std::make_shared<::GameDynamicData>();
    if (!_saveBlockedReason.empty()) {
        engine::Log::Error("Progress will not be saved: " + _saveBlockedReason);
        engine::Window::SetTitleNote(_saveBlockedNote);
    }
}

GameDataManager::~GameDataManager() {
    // The title is cleared only if it still shows this manager's note, so a note set by other code
    // since then survives.
    if (!_saveBlockedNote.empty() && engine::Window::titleNote() == _saveBlockedNote) engine::Window::SetTitleNote("");
}

int GameDataManager::LastPlayedLevelNumForCurrentPlayer() { return CurrentPlayer().LastPlayedLevelNum(); }
int GameDataManager::LastPlayedWorldNumForCurrentPlayer() { return CurrentPlayer().LastPlayedWorldNum(); }

int GameDataManager::NumberOfWorlds() const {
    return _gameStaticData ? static_cast<int>(_gameStaticData->Worlds().size()) : 0;
}

const WorldStaticData* GameDataManager::WorldStaticData(int worldNum) const {
    // A negative number must be refused before the cast, which would turn -1 into a huge index.
    // Without static data NumberOfWorlds is 0, so every number is refused and the null pointer is
    // not dereferenced.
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
    // With no worlds the last number is -1, which WorldStaticData refuses, so the answer is false.
    const ::WorldStaticData* lastWorld = WorldStaticData(lastWorldNum);
    if (lastWorld == nullptr) return false;
    return CurrentPlayer().CanCompleteExtraStarObjective(lastWorldNum, lastWorld->NumberOfLevels() - 1);
}

LevelDynamicData::Ptr GameDataManager::MergeLevelDynamicData(const LevelDynamicData& data0, const LevelDynamicData& data1) {
    using Objective = LevelDynamicData::ObjectiveEnum;
    auto either = [&](Objective objective) { return data0.Objective(objective) || data1.Objective(objective); };

    // The time of an unfinished run is ignored, since a 0 in it would beat any real time. A
    // finished 42.5 merged with an unfinished run keeps 42.5; finished runs of 42.5 and 40 give
    // 40; two unfinished ones give 0.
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
    // Checked before the unlock conditions, so a finished level stays finished even if those
    // conditions no longer hold.
    if (record->IsFinished()) return LevelStateEnum::Finished;

    const int finishedLevels = presented ? world.NumberOfPresentedFinishedLevels() : world.NumberOfFinishedLevels();
    const int tessils = presented ? player.NumberOfPresentedCompletedObjectives() : player.NumberOfCompletedObjectives();
    // Levels count from 0, so level 0 needs no finished level, and level 3 needs three finished
    // ones in its world, whichever they are. The tessils are asked of the player, not of the
    // world.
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
    // For an ordinary world, an unlock that is due but not yet marked as shown still reads as
    // closed here.
    return world->IsSpecialAndAlwaysUnlock() || CurrentPlayer().WorldData(worldNum)->UnlockWasShown();
}

void GameDataManager::MarkUnlockWasShownForWorldsWithFinishedFirstLevel() {
    // Starts at 1 because world 0 is open without the mark. A finished first level means the
    // player has already been in that world, so TakeDueWorldUnlock should not return it as new.
    for (int worldNum = 1; worldNum < NumberOfWorlds(); ++worldNum) {
        WorldDynamicData& world = *CurrentPlayer().WorldData(worldNum);
        if (world.LevelData(0)->IsFinished()) world.MarkUnlockWasShown();
    }
}

bool GameDataManager::IsWorldUnlockDue(int worldNum) {
    // Besides bounding worldNum, this guarantees that the previous world exists, so its static
    // data can be dereferenced below. For worldNum 2 and 10 levels in world 1, the record that
    // decides is world 1, level 9.
    if (worldNum < 1 || worldNum >= NumberOfWorlds()) return false;
    if (CurrentPlayer().WorldData(worldNum)->UnlockWasShown()) return false;
    const int previousWorldNum = worldNum - 1;
    const int lastLevelNum = WorldStaticData(previousWorldNum)->NumberOfLevels() - 1;
    return LevelDynamicDataForCurrentPlayer(previousWorldNum, lastLevelNum)->IsFinished();
}

int GameDataManager::TakeDueWorldUnlock() {
    for (int worldNum = 1; worldNum < NumberOfWorlds(); ++worldNum) {
        if (IsWorldUnlockDue(worldNum)) {
            // Marked before returning, so a world is not handed out twice: with worlds 1 and 2
            // both due, the first call gives 1 and the next gives 2. The mark reaches the disk
            // only with a later save.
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
    if (!_saveBlockedReason.empty()) {
        engine::Log::Error("The save file " + SaveFilePath() + " is not deleted: progress is not saved in this run (" +
                           _saveBlockedReason + ")");
        // The tree in memory is still replaced, so this run shows fresh progress while the file
        // stays untouched.
        _gameDynamicData = std::make_shared<::GameDynamicData>();
        return;
    }
    std::error_code error;
    std::filesystem::remove(SaveFilePath(), error);
    if (error) engine::Log::Error("Could not delete the save file " + SaveFilePath() + ": " + error.message());
    _gameDynamicData = std::make_shared<::GameDynamicData>();
}

void GameDataManager::Save() {
    if (!_saveBlockedReason.empty()) {
        ++gSavesFailed;  // said once at start; every caller still learns that nothing was written
        const std::string message = "progress not saved to " + SaveFilePath() + ": " + _saveBlockedReason;
        engine::EmitRunEvent("save", {{"ok", false}, {"error", message}});
        throw SaveFileError(message);
    }
    SaveGameDynamicData(*_gameDynamicData);
}

void GameDataManager::SaveGameDynamicData(const ::GameDynamicData& gameDynamicData) {
    // Failures are counted and reported here, then rethrown unchanged, so SaveFromNotification can
    // still tell a SaveFileError from other exceptions.
    try {
        SerializationHelpers::SerializeObjectToFile(SaveFilePath(), gameDynamicData);
    } catch (const std::exception& error) {
        ++gSavesFailed;
        engine::EmitRunEvent("save", {{"ok", false}, {"error", error.what()}});
        throw;
    } catch (...) {
        ++gSavesFailed;
        engine::EmitRunEvent("save", {{"ok", false}});
        throw;
    }
    ++gSavesWritten;
    engine::EmitRunEvent("save", {{"ok", true}});
}

GameDataManager::SaveCounts GameDataManager::SavesSinceStart() { return {gSavesWritten, gSavesFailed}; }

// A missing save starts fresh. One that exists but cannot be opened or read (no permission, a
// failing disk, no descriptors left) starts fresh too, but unavailable says why, so the caller
// never writes over it. One that was read but is not a save (damaged, another format, too large)
// starts fresh, is logged, and its bytes are kept beside it (when mayWrite) before the next save
// replaces it, so a damaged save can still be looked at or repaired instead of being lost.
GameDynamicData::Ptr GameDataManager::Load(bool mayWrite, std::string* unavailable) {
    const std::string path = SaveFilePath();
    std::vector<uint8_t> bytes;
    std::string reason;
    const SerializationHelpers::ReadStatus status = SerializationHelpers::ReadFileBytes(path, bytes, reason);
    if (status == SerializationHelpers::ReadStatus::Missing) return nullptr;
    if (status == SerializationHelpers::ReadStatus::Unavailable) {
        if (unavailable) *unavailable = "the save file exists but cannot be read: " + reason;
        return nullptr;
    }
    // Only a complete read is decoded. An oversized file has just its first part in bytes, so it
    // falls through to the copying below, as does a decode that fails and leaves its reason.
    if (status == SerializationHelpers::ReadStatus::Read && !bytes.empty()) {
        GameDynamicData::Ptr game = SerializationHelpers::DecodeTree(bytes.data(), bytes.size(), reason);
        if (game) return game;
    }
    if (bytes.empty()) return nullptr;  // an empty file holds nothing worth keeping
    std::string kept = "it is replaced at the next save";
    if (mayWrite) kept = KeepUnreadableCopy(path, bytes) + (status == SerializationHelpers::ReadStatus::Oversized
                                                                 ? " (its first 16 MiB only)" : "");
    engine::Log::Warning("The save file " + path + " is not a readable save (" + reason +
                         "); the game starts with fresh progress; " + kept);
    return nullptr;
}

// No reason is passed out, so the caller gets the same null for a missing, an unavailable and a
// damaged save.
GameDynamicData::Ptr GameDataManager::LoadGameDynamicData() { return Load(true, nullptr); }

std::string GameDataManager::UnreadableSaveFilePath() { return gLastUnreadableCopy; }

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
    // Instance() can be null during shutdown, so users of this static form must check the result;
    // CurrentPlayer() needs no such check because it runs on an existing manager.
    return manager ? manager->_gameDynamicData->CurrentPlayerData() : nullptr;
}
