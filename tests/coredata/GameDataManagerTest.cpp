// The game data manager: static data access, level state, world availability, saving,
// reset, and loading at creation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "coredata/CoreDataFixture.h"
#include "engine/base/Log.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/core/LocalSettings.h"
#include "game/core/SaveStreamCodec.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST_F(CoreDataTest, FirstAccessCreatesOneSurvivingManagerWithStaticData) {
    GameDataManager* first = GameDataManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "GameDataManager");
    EXPECT_EQ(GameDataManager::Instance(), first);
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    _engine->Step();
    EXPECT_EQ(GameDataManager::Instance(), first) << "the manager survives scene changes";
    EXPECT_TRUE(engine::ComponentRegistry::Has("GameDataManager")) << "scene data can place it";

    EXPECT_EQ(first->NumberOfWorlds(), 4);
    ASSERT_NE(first->LevelStaticData(1, 3), nullptr);
    EXPECT_EQ(first->LevelStaticData(1, 3)->TessilsToUnlock(), 10);
    EXPECT_EQ(first->WorldStaticData(2)->Name(), "Special");
    EXPECT_EQ(first->WorldStaticData(4), nullptr);
    EXPECT_EQ(first->WorldStaticData(-1), nullptr);
    EXPECT_EQ(first->LevelStaticData(0, 3), nullptr);
    // 14 levels, 1 tutorial.
    EXPECT_EQ(first->AllTessilsCount(), 52);
}

TEST_F(CoreDataTest, LevelStateCountsFinishedLevelsOfTheWorldAndAllTessils) {
    // World 0: only level 2 finished, with all 4 objectives; world 1: levels 0-2 finished with
    // 2 objectives each -> 10 tessils. World 2: levels 0-2 finished, no objectives.
    SetLevel(0, 2, true, 4);
    for (int level = 0; level < 3; ++level) SetLevel(1, level, true, 2);
    for (int level = 0; level < 3; ++level) SetLevel(2, level, true, 0);
    ASSERT_EQ(GameDataManager::CurrentPlayerData()->NumberOfCompletedObjectives(), 10);

    struct Case {
        int world, level;
        LevelStateEnum state;
    };
    const Case cases[] = {
        {0, 0, LevelStateEnum::Unfinished},  // level 0 opens on tessils alone
        {0, 1, LevelStateEnum::Unfinished},  // a later finished level counts too
        {0, 2, LevelStateEnum::Finished},
        {1, 3, LevelStateEnum::Unfinished},  // 3 finished, 10 tessils, needs 10
        {1, 4, LevelStateEnum::Locked},      // needs 4 finished levels
        {2, 3, LevelStateEnum::Locked},      // needs 11 tessils
        {3, 0, LevelStateEnum::Unfinished},
        {3, 1, LevelStateEnum::Locked},
        {3, 2, LevelStateEnum::Locked},      // no such level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level);
        EXPECT_EQ(Manager().LevelStateForCurrentPlayer(c.world, c.level), c.state);
    }

    // The presented side counts only presented records: two of world 1 shown so far.
    for (int level = 0; level < 2; ++level)
        Manager().SetPresentedLevelDynamicDataForCurrentPlayer(1, level, Manager().LevelDynamicDataForCurrentPlayer(1, level));
    const Case presented[] = {
        {1, 1, LevelStateEnum::Finished},
        {1, 2, LevelStateEnum::Unfinished},
        {1, 3, LevelStateEnum::Locked},  // presented: 2 finished, 4 tessils
        {0, 0, LevelStateEnum::Unfinished},
        {0, 1, LevelStateEnum::Locked},  // presented world 0 has no finished level yet
        {0, 2, LevelStateEnum::Locked},
    };
    for (const Case& c : presented) {
        SCOPED_TRACE(testing::Message() << "presented world " << c.world << " level " << c.level);
        EXPECT_EQ(Manager().PresentedLevelStateForCurrentPlayer(c.world, c.level), c.state);
    }
}

// A run's result is merged into the current record; the presented record keeps what the
// level selection last showed until that screen copies the current one over it.
TEST_F(CoreDataTest, MergedResultReplacesOnlyTheCurrentRecord) {
    GameDataManager& manager = Manager();
    SetLevel(1, 0, true, 1, 40.0f);
    manager.SetPresentedLevelDynamicDataForCurrentPlayer(1, 0, manager.LevelDynamicDataForCurrentPlayer(1, 0));
    const LevelDynamicData::Ptr shown = manager.PresentedLevelDynamicDataForCurrentPlayer(1, 0);

    const LevelDynamicData result(true, 1, false, true, false, false, 35.5f);
    manager.SetLevelDynamicDataForCurrentPlayer(
        1, 0, GameDataManager::MergeLevelDynamicData(*manager.LevelDynamicDataForCurrentPlayer(1, 0), result));

    const LevelDynamicData::Ptr current = manager.LevelDynamicDataForCurrentPlayer(1, 0);
    EXPECT_EQ(current->Time(), 35.5f);
    EXPECT_EQ(current->NumberOfCompletedObjectives(), 2);
    const LevelDynamicData::Ptr presented = manager.PresentedLevelDynamicDataForCurrentPlayer(1, 0);
    EXPECT_EQ(presented, shown);
    EXPECT_EQ(presented->Time(), 40.0f) << "the shared record was not changed in place";
    EXPECT_EQ(presented->NumberOfCompletedObjectives(), 1);
    EXPECT_FALSE(presented->Equals(current.get()));
    EXPECT_EQ(GameDataManager::CurrentPlayerData()->NumberOfPresentedCompletedObjectives(), 1);
    EXPECT_EQ(GameDataManager::CurrentPlayerData()->NumberOfCompletedObjectives(), 2);
}

TEST_F(CoreDataTest, WorldUnlockIsDueOnceAfterThePreviousWorldsLastLevel) {
    GameDataManager& manager = Manager();
    EXPECT_TRUE(manager.IsWorldShownOpen(0));
    EXPECT_FALSE(manager.IsWorldShownOpen(1));
    EXPECT_TRUE(manager.IsWorldShownOpen(2)) << "special worlds are open without any progress";
    EXPECT_FALSE(manager.IsWorldShownOpen(3));
    EXPECT_EQ(manager.TakeDueWorldUnlock(), -1);

    SetLevel(0, 1, true);  // not the last level of world 0
    EXPECT_FALSE(manager.IsWorldUnlockDue(1));
    SetLevel(0, 2, true);
    EXPECT_TRUE(manager.IsWorldUnlockDue(1));
    EXPECT_EQ(manager.TakeDueWorldUnlock(), 1);
    EXPECT_TRUE(manager.IsWorldShownOpen(1));
    EXPECT_FALSE(manager.IsWorldUnlockDue(1));
    EXPECT_EQ(manager.TakeDueWorldUnlock(), -1) << "the unlock is shown once";

    // A world whose first level is finished counts as unlocked when the screen opens, so
    // finishing the previous world later plays no animation for it.
    SetLevel(3, 0, true);
    EXPECT_FALSE(manager.IsWorldShownOpen(3));
    manager.MarkUnlockWasShownForWorldsWithFinishedFirstLevel();
    EXPECT_TRUE(manager.IsWorldShownOpen(3));
    SetLevel(2, 3, true);
    EXPECT_FALSE(manager.IsWorldUnlockDue(3));

    // Lowest due world first, one per call.
    SetLevel(1, 4, true);
    EXPECT_EQ(manager.TakeDueWorldUnlock(), 2);
    EXPECT_EQ(manager.TakeDueWorldUnlock(), -1);
}

TEST_F(CoreDataTest, AfterQuitNothingIsCreatedAgainAndSettingsReadAsNew) {
    LocalSettings::SetMusicVolume(0.1f);
    engine::Application::Quit();
    EXPECT_FALSE(GameDataManager::IsSingletonAvailable());
    LogCapture capture;
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
    EXPECT_EQ(GameDataManager::CurrentPlayerData(), nullptr);
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.5f);
    int calls = 0;
    const engine::EventToken token = LocalSettings::MusicVolumeHasChangedEvent.Add([&](float) { ++calls; });
    LocalSettings::SetMusicVolume(0.7f);
    EXPECT_EQ(calls, 0) << "nothing was stored, so nothing is announced";
    LocalSettings::MusicVolumeHasChangedEvent.Remove(token);
    EXPECT_GT(capture.Count(LogLevel::Warning), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    Restart();
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.1f) << "the quit saved the setting";
}

TEST_F(CoreDataTest, ExtraStarOpensWithTheLastLevelOfTheLastWorld) {
    EXPECT_FALSE(Manager().CanCompleteExtraStarObjective());
    SetLevel(3, 0, true);
    EXPECT_FALSE(Manager().CanCompleteExtraStarObjective());
    SetLevel(3, 1, true);
    EXPECT_TRUE(Manager().CanCompleteExtraStarObjective());
}

TEST_F(CoreDataTest, SavedProgressIsReadAtTheNextStart) {
    SetLevel(1, 2, true, 3, 31.5f);
    Manager().SetLastPlayedLevelForCurrentPlayer(1, 2);
    Manager().Save();
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));

    Restart();
    const LevelDynamicData::Ptr level = Manager().LevelDynamicDataForCurrentPlayer(1, 2);
    EXPECT_TRUE(level->IsFinished());
    EXPECT_EQ(level->Time(), 31.5f);
    EXPECT_EQ(level->NumberOfCompletedObjectives(), 3);
    EXPECT_EQ(Manager().LastPlayedWorldNumForCurrentPlayer(), 1);
    EXPECT_EQ(Manager().LastPlayedLevelNumForCurrentPlayer(), 2);
}

TEST_F(CoreDataTest, UnreadableSaveFileStartsFreshAndItsBytesAreKept) {
    const std::string contents[] = {"", "not a save file at all", std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff", 9)};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content.size());
        { std::ofstream(SaveFile(), std::ios::binary) << content; }
        const auto size = std::filesystem::file_size(SaveFile());
        Restart();
        LogCapture capture;
        EXPECT_EQ(Manager().GameDynamicData().CurrentPlayerData()->NumberOfFinishedLevels(), 0);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_EQ(Manager().SaveBlockedReason(), "") << "a damaged save does not stop saving";
        EXPECT_EQ(std::filesystem::file_size(SaveFile()), size);

        // The next save replaces the file; a copy of the damaged bytes stays (an empty
        // file holds nothing worth keeping), and the log says where.
        Manager().Save();
        const std::string kept = GameDataManager::UnreadableSaveFilePath();
        if (content.empty()) {
            EXPECT_EQ(kept, "");
            EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
        } else {
            ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
            std::ifstream in(kept, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
            ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
            EXPECT_NE(capture.entries().back().message.find(kept), std::string::npos) << capture.entries().back().message;
            std::filesystem::remove(kept);
        }
    }
}

TEST_F(CoreDataTest, ResetDeletesTheFileAndStartsFresh) {
    SetLevel(0, 1, true, 2);
    Manager().CurrentPlayerData()->LocalSettings.MusicVolume = 0.1f;
    Manager().Save();
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));

    Manager().ResetProgress();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_FALSE(Manager().LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished());
    EXPECT_EQ(GameDataManager::CurrentPlayerData()->LocalSettings.MusicVolume, 0.5f);

    Restart();  // no save in between: the old progress must not come back
    EXPECT_FALSE(Manager().LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished());
}

TEST_F(CoreDataTest, SavesWhenPausedAndWhenQuitting) {
    SetLevel(0, 1, true);
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "coming back from the background saves nothing";
    engine::Application::NotifyPause(true);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));

    SetLevel(0, 2, true);
    engine::Application::Quit();
    Restart();
    EXPECT_TRUE(Manager().LevelDynamicDataForCurrentPlayer(0, 2)->IsFinished());
}

TEST_F(CoreDataTest, FailingSaveRaisesToTheCallerAndIsLoggedOnPause) {
    Manager();                                      // started with no save file
    std::filesystem::create_directory(SaveFile());  // nothing can be written over a folder
    SetLevel(0, 1, true);
    EXPECT_ANY_THROW(Manager().Save());
    EXPECT_TRUE(Manager().LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished()) << "memory stays as it was";

    LogCapture capture;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(CoreDataStaticAsset, BrokenStaticDataLeavesTheManagerWithoutItAndSaysWhere) {
    TempFolder folder;
    ASSERT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
    engine::Resources::SetRoot(std::string(DICHROMA_TEST_FIXTURES) + "/coredata/broken");
    engine::HeadlessEngine engine;
    LogCapture capture;
    GameDataManager* manager = GameDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    const std::string& message = capture.entries().back().message;
    // Named as designers see it: content folder's name, then the path inside it.
    EXPECT_EQ(message.rfind("broken/GameStaticData.json: _worlds[0]._levels[0]._timeForSilverMedal: ", 0), 0u) << message;

    EXPECT_EQ(manager->GameStaticData(), nullptr);
    EXPECT_EQ(manager->NumberOfWorlds(), 0);
    EXPECT_EQ(manager->LevelStaticData(0, 0), nullptr);
    EXPECT_EQ(manager->LevelStateForCurrentPlayer(0, 0), LevelStateEnum::Locked);
    EXPECT_FALSE(manager->CanCompleteExtraStarObjective());
    EXPECT_EQ(manager->TakeDueWorldUnlock(), -1);
    EXPECT_NO_THROW(manager->Save()) << "progress still saves";

    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    engine::Platform::ResetPersistentDataPath();
}

} // namespace

// A save goes through the data layer as the game uses it: read at start, the current player
// asked for (the intro does), saved again, and read at the next start. A player number the
// reader takes must come back; one above the bound must give a fresh start, not a crash or a
// file the next start refuses.
TEST_F(CoreDataTest, EveryReadableSaveIsWrittenSoThatItReadsBack) {
    struct Case {
        int32_t playerNum;
        bool readable;
    };
    const Case cases[] = {{0, true}, {3, true}, {GameDynamicData::kMaxPlayerNum, true},
                          {GameDynamicData::kMaxPlayerNum + 1, false}, {100000, false},
                          {2000000000, false}, {2147483647, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerNum);
        // The stream of a played tree with the player number patched in (the writer itself
        // refuses numbers above the bound).
        GameDynamicData::PlayerArray players(std::vector<PlayerDynamicData::Ptr>(2));
        (*players)[0] = std::make_shared<PlayerDynamicData>();
        (*players)[0]->WorldData(1)->SetLevelData(2, std::make_shared<const LevelDynamicData>(true, 1.0f, true, false, false, false, 3.4028235e38f));
        std::vector<uint8_t> bytes = SaveStreamCodec::Encode(GameDynamicData(std::move(players), 231, {}, false, nullptr, {}));
        const uint8_t marker[] = {0xe7, 0, 0, 0};
        auto at = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
        ASSERT_NE(at, bytes.end());
        for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(static_cast<uint32_t>(c.playerNum) >> (8 * i));
        { std::ofstream(SaveFile(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())); }

        Restart();
        EXPECT_EQ(Manager().GameDynamicData().CurrentPlayerNum(), c.readable ? c.playerNum : 0);
        Manager().CurrentPlayerData();
        Manager().Save();
        std::string error;
        const std::vector<uint8_t> saved = [&] {
            std::ifstream in(SaveFile(), std::ios::binary);
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        }();
        GameDynamicData::Ptr back = SaveStreamCodec::Decode(saved.data(), saved.size(), error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(back->CurrentPlayerNum(), c.readable ? c.playerNum : 0);
        Restart();
        EXPECT_EQ(Manager().GameDynamicData().CurrentPlayerNum(), c.readable ? c.playerNum : 0);
        EXPECT_EQ(Manager().GameDynamicData().PlayerData(0)->WorldData(1)->LevelData(2)->IsFinished(), c.readable);
        std::filesystem::remove(GameDataManager::UnreadableSaveFilePath());
    }
}
