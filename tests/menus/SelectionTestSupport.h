/*
 * Tests write level records for the current player, open the level selection screen on them, and
 * step the engine frame by frame until the screen settles. Each level has two records, a current
 * and a presented one: SetBoth makes them agree, while SetCurrent moves only the current one.
 * PresentedEqualsCurrent tells whether a world's pairs match. Records are meant to be in place
 * before the screen is opened.
 */
#pragma once
// A headless game on the shipped content for the selection screens' tests: a fresh data folder,
// the game data manager, and helpers to craft progress and open the two screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/LevelSelectionSetup.h"
#include "game/menus/WorldSelectionManager.h"
#include "support/HeadlessGameTest.h"

class SelectionTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the next line would run on a game that never came up.
        if (HasFatalFailure()) return;
        GameDataManager::CurrentPlayerData()->SetFirstGameStart(false);
    }

    static GameDataManager* Data() { return GameDataManager::Instance(); }
    static LevelDynamicData::Ptr Finished(float time, bool coins = false, bool crystals = false, bool noSwitch = false,
                                          bool star = false) {
        return std::make_shared<LevelDynamicData>(true, 1.0f, coins, crystals, noSwitch, star, time);
    }
    static LevelDynamicData::Ptr Unfinished(float progress) {
        return std::make_shared<LevelDynamicData>(false, progress, false, false, false, false, 0.0f);
    }
    // Both records of a level (shown as it is now).
    static void SetBoth(int world, int level, LevelDynamicData::Ptr record) {
        Data()->SetLevelDynamicDataForCurrentPlayer(world, level, record);
        Data()->SetPresentedLevelDynamicDataForCurrentPlayer(world, level, record);
    }
    static void SetCurrent(int world, int level, LevelDynamicData::Ptr record) {
        Data()->SetLevelDynamicDataForCurrentPlayer(world, level, record);
    }
    // Compares contents through Equals, for levels 0 to levels - 1; with levels at 0 it is true.
    // The current record is dereferenced, so it must exist for each of them.
    static bool PresentedEqualsCurrent(int world, int levels) {
        for (int i = 0; i < levels; ++i)
            if (!Data()->LevelDynamicDataForCurrentPlayer(world, i)->Equals(Data()->PresentedLevelDynamicDataForCurrentPlayer(world, i).get()))
                return false;
        return true;
    }

    LevelSelectionManager* OpenLevelSelection(int world, int level,
                                              LevelSelectionSetup::IntroAnimationType intro = LevelSelectionSetup::IntroAnimationType::None) {
        // The scene load takes only a name, so world, level and intro have to be set beforehand.
        LevelSelectionSetup::Setup(intro, world, level, false);
        EXPECT_TRUE(engine::SceneManager::LoadScene("LevelSelection"));
        _engine->Step(1);
        return engine::Object::FindObjectOfType<LevelSelectionManager>();
    }
    // Frames until the update animation is over (false after `seconds`).
    bool RunUpdateAnimation(LevelSelectionManager* screen, float seconds = 20.0f) {
        // At 60 frames a second the default 20 seconds allow 1200 steps. The state is tested
        // before each step, so a finished screen uses no frame, and a null screen ends the loop
        // and yields false.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && screen && !screen->UpdateAnimationFinished(); ++frame)
            _engine->Step(1);
        return screen && screen->UpdateAnimationFinished();
    }

};
