// A level played from start to finish through the real components: the first frame, the state
// changes and what each asks of the HUD and pause screen, deaths with and without a checkpoint,
// the finish with its result, and leaving through the pause screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "LevelRunWorld.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameDynamicData.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelSelectionSetup.h"

using State = GameplayManager::GameStateEnum;
using Objective = LevelDynamicData::ObjectiveEnum;
using Strings = std::vector<std::string>;

namespace {

// Steps frames until the state is reached and returns false if the limit runs out. With frames of
// 0.02 s the default of 600 is 12 s of play, enough for a run across the test level.
bool ReachesState(LevelRunWorld& world, State state, int frames = 600) {
    return world.FramesUntil([&] { return world.State() == state; }, frames);
}

// The record held in memory, not the one in the save file. A later merge stores a new object, so a
// pointer taken here keeps the old values.
LevelDynamicData::Ptr Record(LevelRunWorld& world, int w = 0, int l = 1) {
    return world.Data().LevelDynamicDataForCurrentPlayer(w, l);
}

// Replaces the record in memory with a copy and writes no file, so tests can still check that no
// save has happened.
void Store(LevelRunWorld& world, int w, int l, const LevelDynamicData& record) {
    world.Data().SetLevelDynamicDataForCurrentPlayer(w, l, std::make_shared<const LevelDynamicData>(record));
}

}  // namespace

// The layout is read when the level is opened, so it is filled in before Open. Everything checked
// afterwards must already hold at the end of the first frame.
TEST(LevelRun, FirstFramePlacesColoursAndStartsTheRun) {
    LevelRunWorld world;
    world.layout.startX = 2.0f;
    world.layout.startColor = TessilColor::Red;
    world.Open(0, 1);

    ASSERT_EQ(world.State(), State::Playing);
    EXPECT_EQ(world.ActiveScene(), "Level-0-1");
    // The list holds each state change in order, so this also shows that nothing came before
    // Playing.
    EXPECT_EQ(world.states, (std::vector<State>{State::Playing}));
    EXPECT_EQ(world.Player()->PlayerState(), PlayerController::PlayerStateEnum::Playing);
    // The run has already begun, so the player may have moved a little from the start position.
    EXPECT_NEAR(world.PlayerBody()->position().x, 2.0f, 0.1f);
    // The camera was put on the player at the start, not left gliding in from where it was built.
    EXPECT_NEAR(world.Camera()->transform().position().x, 2.0f + world.Camera()->offset().x, 0.5f);
    EXPECT_EQ(world.Player()->GetComponent<PlayerColor>()->CurrentColor(), TessilColor::Red);
    // Taking on the level's start colour must not count as a colour switch by the player.
    EXPECT_FALSE(world.Player()->ColorSwitchWasUsed());
    EXPECT_FALSE(GameControlsManager::Instance()->DisableControls);
    EXPECT_EQ(world.Data().LastPlayedWorldNumForCurrentPlayer(), 0);
    EXPECT_EQ(world.Data().LastPlayedLevelNumForCurrentPlayer(), 1);
    // Less than three frames of 0.02 s: the clock starts with the run and not with the loading.
    EXPECT_LT(TimeManager::Instance()->LevelElapsedTime(), 0.05f);
    EXPECT_EQ(world.calls, (Strings{"Hud.DisableInteraction(0)"}));
}

// Sends each event both where it applies and where it does not. The two lists at the end hold only
// the changes that took effect, so an event that was wrongly accepted would show up as an extra
// entry.
TEST(LevelRun, PauseResumeAndRestartChangeStatesInOrder) {
    LevelRunWorld world;
    world.Open(0, 1);
    // A value other than zero, so that the last check can tell a record left alone from one that
    // was reset.
    Store(world, 0, 1, LevelDynamicData(false, 0.25f, false, false, false, false, 0.0f));
    world.Frames(10);
    // Drops the call made at the start of the run, so the list below begins with the pause.
    world.calls.clear();

    world.Hud()->PauseButtonWasPressedEvent.Raise();
    EXPECT_TRUE(GameControlsManager::Instance()->DisableControls);
    world.Hud()->PauseButtonWasPressedEvent.Raise();  // the same state again: nothing
    engine::Application::NotifyPause(true);            // already paused: nothing
    world.PauseScreen()->DidFinishResumingEvent.Raise();  // not resuming: ignored
    world.PauseScreen()->ContinueButtonPressedEvent.Raise();
    // Resuming is a state of its own: the controls stay off until the pause screen reports that it
    // has finished.
    EXPECT_TRUE(GameControlsManager::Instance()->DisableControls);
    world.PauseScreen()->DidFinishResumingEvent.Raise();
    EXPECT_FALSE(GameControlsManager::Instance()->DisableControls);
    // Going to the background pauses a running game in the same way as the button does.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);  // coming back changes nothing
    world.PauseScreen()->RestartButtonPressedEvent.Raise();

    EXPECT_EQ(world.states, (std::vector<State>{State::Playing, State::Paused, State::Resuming, State::Playing,
                                                State::Paused, State::OutTransition}));
    // The second pause is left by a restart, so it is followed by the calls that close down the
    // HUD and not by another Pause.ResumeGame.
    EXPECT_EQ(world.calls, (Strings{"Pause.PauseGame", "Pause.ResumeGame", "Hud.DisableInteraction(0)",
                                    "Pause.PauseGame", "Hud.DisableInteraction(1)", "Hud.HideAll(1)"}));
    // A restart also ends the run for the player, who is put into the Dead state without having
    // hit anything.
    EXPECT_EQ(world.Player()->PlayerState(), PlayerController::PlayerStateEnum::Dead);

    // After the short out effect the same level starts anew; a restart stores nothing.
    ASSERT_TRUE(world.FramesUntil([&] { return world.mainBuilds == 2; }, 30));
    // The rebuilt scene needs one frame before its run has started.
    world.Frames(1);
    EXPECT_EQ(world.ActiveScene(), "Level-0-1");
    EXPECT_EQ(world.State(), State::Playing);
    EXPECT_FLOAT_EQ(Record(world)->Progress(), 0.25f);
}

// Without a checkpoint a death ends the run: progress is merged, the player is let go by the
// camera and the level is loaded again from the start.
TEST(LevelRun, DeathWithoutCheckpointMergesPartialProgressAndReloadsTheLevel) {
    LevelRunWorld world;
    world.layout.deadlyBlockX = 6.0f;
    world.Open(0, 1);
    // Lower than the share reached at the block, which is above 4 / 12 or 0.33, so the merge has
    // to raise it.
    Store(world, 0, 1, LevelDynamicData(false, 0.1f, false, false, false, false, 0.0f));

    ASSERT_TRUE(ReachesState(world, State::Dead));
    const float x = world.PlayerBody()->position().x;
    // The player's position is that of the body, which stops before the block's own position at 6.
    EXPECT_GT(x, 4.0f);
    // Progress is the share of the way from the start to the finish, merged in memory only.
    EXPECT_NEAR(Record(world)->Progress(), x / 12.0f, 1e-4f);
    EXPECT_FALSE(Record(world)->IsFinished());
    EXPECT_FALSE(std::filesystem::exists(world.SaveFile()));
    EXPECT_EQ(world.Player()->PlayerState(), PlayerController::PlayerStateEnum::Dead);
    // The camera must stop following once the player is dead.
    EXPECT_EQ(world.Camera()->targetBody(), nullptr);
    EXPECT_TRUE(GameControlsManager::Instance()->DisableControls);
    EXPECT_EQ(world.calls, (Strings{"Hud.DisableInteraction(0)", "Hud.DisableInteraction(1)", "Hud.HideAll(1)"}));
    engine::Application::NotifyPause(true);  // going to the background while dead changes nothing
    EXPECT_EQ(world.State(), State::Dead);

    // 0.6 s of real time later the level scene loads again with the game scene: a new run.
    ASSERT_TRUE(world.FramesUntil([&] { return world.mainBuilds == 2; }, 40));
    world.Frames(1);
    EXPECT_EQ(world.State(), State::Playing);
    EXPECT_LT(TimeManager::Instance()->LevelElapsedTime(), 0.05f);
    // The list runs on across the reload, so the second Playing belongs to the new run.
    EXPECT_EQ(world.states, (std::vector<State>{State::Playing, State::Dead, State::Playing}));

    // Dying again nearer the start never lowers the stored progress.
    const float stored = Record(world)->Progress();
    // The new run has only just begun, so its own progress is close to zero and the higher stored
    // value must win.
    world.Run()->SavePartialProgress();
    EXPECT_FLOAT_EQ(Record(world)->Progress(), stored);
}

// With a checkpoint the death stays inside the run: the player is moved back, while state, scene
// and clock carry on.
TEST(LevelRun, DeathWithCheckpointRespawnsWithTheClockRunning) {
    LevelRunWorld world;
    // Placed ahead of the deadly block, so the player has passed it before dying.
    world.layout.checkpointX = 3.0f;
    world.layout.deadlyBlockX = 6.0f;
    world.Open(0, 1);
    int teleports = 0;
    float clockAtTeleport = 0.0f;
    world.Player()->PlayerDidTeleportEvent.Add([&] {
        ++teleports;
        // Read inside the event, which gives the clock at the very moment of the respawn.
        clockAtTeleport = TimeManager::Instance()->LevelElapsedTime();
    });

    ASSERT_TRUE(world.FramesUntil([&] { return teleports > 0; }, 600));
    EXPECT_NEAR(world.PlayerBody()->position().x, 3.0f, 1e-3f);
    // A clock restarted at the respawn would read close to zero here.
    EXPECT_GT(clockAtTeleport, 0.5f);
    world.Frames(10);
    EXPECT_EQ(world.State(), State::Playing);
    // The run never enters Dead when there is a checkpoint to return to.
    EXPECT_EQ(world.states, (std::vector<State>{State::Playing}));
    // Ten frames of 0.02 s add 0.2 s, so the clock neither stops nor starts over after the
    // respawn.
    EXPECT_NEAR(TimeManager::Instance()->LevelElapsedTime(), clockAtTeleport + 10 * 0.02f, 1e-3f);
    EXPECT_EQ(world.mainBuilds, 1);
    EXPECT_FLOAT_EQ(Record(world)->Progress(), 0.0f);  // nothing stored for a respawn
}

// The finish merges the run into the stored record, saves it, sends the score and fills the setup
// of the next screen. That screen needs the record from before the merge to show what is new, so
// the test keeps a pointer to it.
TEST(LevelRun, FinishMergesSavesAndHandsOverTheRecordFromBeforeTheMerge) {
    LevelRunWorld world;
    world.layout.coinXs = {3.0f, 5.0f};
    world.layout.crystalXs = {4.0f};
    world.Open(0, 1);
    // Finished, but slow and without objectives, so that the time and both pickup objectives can
    // improve.
    Store(world, 0, 1, LevelDynamicData(true, 1.0f, false, false, false, false, 99.0f));
    const LevelDynamicData::Ptr before = Record(world);
    ASSERT_TRUE(GameDataManager::CurrentPlayerData()->FirstGameStart());

    ASSERT_TRUE(ReachesState(world, State::Finished));
    // Read after the finish, yet equal to the time in the merged record, so the clock must have
    // stopped with the run.
    const float time = TimeManager::Instance()->LevelElapsedTime();
    EXPECT_GT(time, 1.0f);

    const LevelDynamicData::Ptr after = Record(world);
    EXPECT_TRUE(after->IsFinished());
    EXPECT_FLOAT_EQ(after->Time(), time);  // better than the stored 99 s
    EXPECT_TRUE(after->Objective(Objective::Coins));
    EXPECT_TRUE(after->Objective(Objective::Crystals));
    EXPECT_FALSE(after->Objective(Objective::NoColorSwitch));  // coins and crystals were not met before
    EXPECT_FALSE(after->Objective(Objective::ExtraStar));
    EXPECT_FALSE(GameDataManager::CurrentPlayerData()->FirstGameStart());

    ASSERT_EQ(world.scores->scores.size(), 1u);
    EXPECT_EQ(world.scores->scores[0].first, "2");
    EXPECT_EQ(world.scores->scores[0].second, GameplayManager::ScoreForTime(time));

    // The save file holds the merged record.
    GameDynamicData::Ptr saved = GameDataManager::LoadGameDynamicData();
    ASSERT_NE(saved, nullptr);
    // Compares the contents, because the loaded record is a different object from the one in
    // memory.
    EXPECT_TRUE(*saved->CurrentPlayerData()->WorldData(0)->LevelData(1) == *after);

    EXPECT_TRUE(LevelCompleteSetup::IsSet());
    // Compares the pointers: the setup must hold the very record that was stored before the merge.
    EXPECT_EQ(LevelCompleteSetup::OldLevelDynamicData(), before);
    EXPECT_EQ(LevelCompleteSetup::WorldNum(), 0);
    EXPECT_EQ(LevelCompleteSetup::LevelNum(), 1);
    EXPECT_FLOAT_EQ(LevelCompleteSetup::Time(), time);
    EXPECT_EQ(LevelCompleteSetup::PickedCoinsCount(), 2);
    EXPECT_EQ(LevelCompleteSetup::TotalCoins(), 2);
    EXPECT_EQ(LevelCompleteSetup::PickedCrystalsCount(), 1);
    EXPECT_EQ(LevelCompleteSetup::TotalCrystals(), 1);
    EXPECT_FALSE(LevelCompleteSetup::ExtraStarPicked());

    EXPECT_EQ(world.Player()->PlayerState(), PlayerController::PlayerStateEnum::Finished);
    // The order is part of the check: interaction goes off first, then the time label stops, and
    // only then is the HUD hidden.
    EXPECT_EQ(world.calls, (Strings{"Hud.DisableInteraction(0)", "Hud.DisableInteraction(1)",
                                    "Hud.StopUpdatingTimeLabel(1)", "Hud.HideAll(1)"}));

    // A second entry counts for nothing.
    EnvironmentManager::Instance()->LevelFinish()->PlayerDidEnterFinishEvent.Raise();
    // Neither a second score nor a second state change may follow once the run is finished.
    EXPECT_EQ(world.scores->scores.size(), 1u);
    EXPECT_EQ(world.states, (std::vector<State>{State::Playing, State::Finished}));

    // 150 frames are 3 s, the time allowed for the way out to the level complete screen.
    ASSERT_TRUE(world.FramesUntil([&] { return world.ActiveScene() == "LevelCompleteNarrow"; }, 150));
}

// The home event is raised during play without a pause before it, and the run must still be left
// properly.
TEST(LevelRun, HomeStoresPartialProgressAndOpensLevelSelection) {
    LevelRunWorld world;
    world.Open(0, 1);
    // The finish is 12 units from the start, so beyond 3 the progress is more than 3 / 12, the
    // 0.25 checked below.
    ASSERT_TRUE(world.FramesUntil([&] { return world.PlayerBody()->position().x > 3.0f; }, 300));

    world.PauseScreen()->HomeButtonPressedEvent.Raise();
    EXPECT_EQ(world.State(), State::OutTransition);
    EXPECT_GT(Record(world)->Progress(), 0.25f);
    // Progress is kept in memory only; leaving through home writes no file.
    EXPECT_FALSE(std::filesystem::exists(world.SaveFile()));

    ASSERT_TRUE(world.FramesUntil([&] { return world.ActiveScene() == "LevelSelection"; }, 30));
    // Level selection is told to open on the level just left, without moving on to the next one.
    EXPECT_EQ(LevelSelectionSetup::IntroAnimation(), LevelSelectionSetup::IntroAnimationType::FadeFromBlack);
    EXPECT_EQ(LevelSelectionSetup::WorldNum(), 0);
    EXPECT_EQ(LevelSelectionSetup::LevelNum(), 1);
    EXPECT_FALSE(LevelSelectionSetup::GoToNextLevel());
}

// Plays on the game scene loaded from its document, so the run, player and camera found there must
// already be wired together.
TEST(LevelRun, TheGameSceneDocumentPlaysALevelToTheFinish) {
    LevelRunWorld world(true);
    world.layout.coinXs = {3.0f};
    // Looks for the first level of the world that is not a tutorial. The loop also ends when the
    // levels run out, which the check after it catches.
    int level = 0;
    while (world.Data().LevelStaticData(0, level) != nullptr && world.Data().LevelStaticData(0, level)->IsTutorial()) ++level;
    ASSERT_NE(world.Data().LevelStaticData(0, level), nullptr);
    world.Open(0, level);
    ASSERT_NE(world.Run(), nullptr);
    ASSERT_NE(world.Player(), nullptr);
    EXPECT_EQ(world.State(), State::Playing);
    ASSERT_NE(world.Camera(), nullptr);
    // The link between camera and player has to come out of the scene as it was loaded.
    EXPECT_EQ(world.Camera()->targetBody(), world.PlayerBody());

    ASSERT_TRUE(ReachesState(world, State::Finished));
    EXPECT_TRUE(Record(world, 0, level)->IsFinished());
    EXPECT_TRUE(Record(world, 0, level)->Objective(Objective::Coins));
    EXPECT_EQ(LevelCompleteSetup::PickedCoinsCount(), 1);
    ASSERT_TRUE(world.FramesUntil([&] { return world.ActiveScene() == "LevelCompleteNarrow"; }, 150));
}

TEST(LevelRun, AFailedSaveIsLoggedAndTheRunStillReachesLevelComplete) {
    LevelRunWorld world;
    world.Open(0, 1);
    // A folder where the save file belongs: the write cannot replace it.
    std::filesystem::create_directory(world.SaveFile());
    // Created after the level is open, so the count covers only what is logged from here on.
    engine::LogCapture log;

    ASSERT_TRUE(ReachesState(world, State::Finished));
    // Exactly one error: the failed write is reported once and not repeated on the way out.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(Record(world)->IsFinished());  // kept in memory for the next save
    EXPECT_TRUE(LevelCompleteSetup::IsSet());
    // The time handed on must match the record in memory, as there is no saved one.
    EXPECT_FLOAT_EQ(LevelCompleteSetup::Time(), Record(world)->Time());
    ASSERT_TRUE(world.FramesUntil([&] { return world.ActiveScene() == "LevelCompleteNarrow"; }, 150));
}

// Leaving a run well past the stored progress: home keeps how far it came, restart keeps
// nothing. The scene that opens next differs, and neither writes the save file.
TEST(LevelRun, HomeKeepsTheRunsProgressAndRestartDoesNot) {
    struct Case {
        const char* name;
        bool home;
        const char* nextScene;
    };
    // Restart expects the scene it started from, so the scene's name alone cannot show that
    // anything was loaded.
    const Case cases[] = {{"Home", true, "LevelSelection"}, {"Restart", false, "Level-0-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so neither progress nor build counts carry over.
        LevelRunWorld world;
        world.Open(0, 1);
        Store(world, 0, 1, LevelDynamicData(false, 0.1f, false, false, false, false, 0.0f));
        // Past 6 of 12 units, so the run's progress is above 0.5 and clearly different from the
        // stored 0.1.
        ASSERT_TRUE(world.FramesUntil([&] { return world.PlayerBody()->position().x > 6.0f; }, 600));
        const float x = world.PlayerBody()->position().x;
        world.Hud()->PauseButtonWasPressedEvent.Raise();
        ASSERT_EQ(world.State(), State::Paused);

        if (c.home)
            world.PauseScreen()->HomeButtonPressedEvent.Raise();
        else
            world.PauseScreen()->RestartButtonPressedEvent.Raise();
        EXPECT_EQ(world.State(), State::OutTransition);
        // No frame is stepped between reading x and the button, so home must store exactly x / 12,
        // while restart leaves the 0.1 untouched.
        EXPECT_FLOAT_EQ(Record(world)->Progress(), c.home ? x / 12.0f : 0.1f);
        EXPECT_FALSE(Record(world)->IsFinished());
        EXPECT_FALSE(std::filesystem::exists(world.SaveFile()));
        // Two conditions, because home changes the active scene while restart opens the same one
        // again and shows only in the build count.
        ASSERT_TRUE(world.FramesUntil([&] { return world.mainBuilds == 2 || world.ActiveScene() != "Level-0-1"; }, 30));
        EXPECT_EQ(world.ActiveScene(), c.nextScene);
    }
}
