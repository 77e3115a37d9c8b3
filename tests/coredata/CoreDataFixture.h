#pragma once
// A headless engine with its own persistent data folder and the small static data of
// tests/fixtures/coredata/manager: four worlds
//   0 "First"   3 levels (level 0 a tutorial), nothing to unlock
//   1 "Second"  5 levels, levels 3 and 4 need 10 tessils
//   2 "Special" always shown open, 4 levels, level 3 needs 11 tessils
//   3 "Last"    2 levels (its last one opens the extra star)
// Restart() ends the program run (as a quit does not) and starts a new one in the same
// folder, so the next Instance() reads the save file again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "support/TempFolder.h"

class CoreDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Platform::SetPersistentDataPath(_folder.Path().string()));
        UseStaticData("manager");
        _engine = std::make_unique<engine::HeadlessEngine>();
    }
    void TearDown() override {
        _engine.reset();
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        engine::Platform::ResetPersistentDataPath();
    }

    static void UseStaticData(const char* fixture) {
        engine::Resources::SetRoot(std::string(DICHROMA_TEST_FIXTURES) + "/coredata/" + fixture);
        engine::Resources::UnloadAll();
    }

    void Restart() {
        _engine.reset();
        _engine = std::make_unique<engine::HeadlessEngine>();
    }

    GameDataManager& Manager() {
        GameDataManager* manager = GameDataManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    std::filesystem::path SaveFile() const { return _folder / "GameDynamicData"; }

    // Stores a current record: finished (or not) with the first `objectives` flags set.
    void SetLevel(int world, int level, bool finished, int objectives = 0, float time = 30.0f) {
        Manager().SetLevelDynamicDataForCurrentPlayer(
            world, level,
            std::make_shared<const LevelDynamicData>(finished, finished ? 1.0f : 0.5f, objectives > 0, objectives > 1,
                                                     objectives > 2, objectives > 3, finished ? time : 0.0f));
    }

    TempFolder _folder;
    std::unique_ptr<engine::HeadlessEngine> _engine;
};
