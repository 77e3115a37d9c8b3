// The pause flow in the shipped game scene: the HUD's pause button, the pause menu and its rows,
// the continue guard, the resume countdown, the frozen clock, the pause key and the start effect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Ui.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelDynamicData.h"
#include "game/effects/StartEffect.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HUDTopBar.h"
#include "game/hud/PauseManager.h"
#include "game/hud/PauseMenuManager.h"
#include "game/hud/PauseObjective.h"
#include "game/menus/TweenPosition.h"

using State = GameplayManager::GameStateEnum;

namespace {

// Frames after a pause before continue answers (0.5 s of real time, strictly more).
constexpr int kGuardFrames = 31;
// Frames of the resume countdown (1.2 s), with one to spare for the float sum.
constexpr int kCountdownFrames = 73;

// A missing object gives -1, which no alpha can be, so a comparison with 0 or 1 fails plainly.
float ContentAlpha() {
    engine::GameObject* content = engine::GameObject::Find("HUD/Content");
    return content ? content->GetComponent<engine::CanvasGroup>()->alpha : -1.0f;
}

engine::UIText* Detail(PauseObjective* row) { return row->_detailText.Get(); }

}  // namespace

// Follows one whole round of pause, continue and pause again. The state, the time scale and the
// camera's target must change inside the press itself, while the fades need the frames stepped
// after it.
TEST(PauseFlow, PausingTwiceMakesOneMenuAndFreezesTheRun) {
    HudWorld world;
    ASSERT_EQ(world.State(), State::Playing);
    // One third of a second in, the start effect is still opening, so the pause comes while it is
    // on screen.
    world.Frames(20);
    world.Hud()->PauseButtonWasPressed();
    EXPECT_EQ(world.State(), State::Paused);
    EXPECT_TRUE(world.Pause()->Paused());
    ASSERT_NE(world.Menu(), nullptr);
    EXPECT_TRUE(world.Menu()->IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(world.Hud()->HideAll());
    // This is the tween's goal, which is set at once; the camera itself takes time to get there.
    // Continuing sets the goal back to the origin.
    EXPECT_EQ(world.CameraTween()->TargetPos(), engine::Vector3(0, 0, 2));
    PauseMenuManager* first = world.Menu();
    EXPECT_EQ(first->transform().parent(), &world.Pause()->transform()) << "the copy sits under the pause object";

    world.Frames(30);
    EXPECT_EQ(ContentAlpha(), 0.0f) << "the HUD fades out while paused";
    EXPECT_EQ(world.Start(), nullptr) << "pausing removes the start effect";

    // Together with the 30 frames above this makes kGuardFrames, the first frame at which continue
    // is answered.
    world.Frames(1);
    world.Menu()->ContinueButtonPressed();
    EXPECT_EQ(world.State(), State::Resuming);
    EXPECT_FALSE(world.Menu()->IsShown());
    EXPECT_EQ(world.CameraTween()->TargetPos(), engine::Vector3(0, 0, 0));
    world.Frames(kCountdownFrames);
    EXPECT_EQ(world.State(), State::Playing);
    EXPECT_FALSE(world.Pause()->Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    world.Frames(30);
    EXPECT_EQ(ContentAlpha(), 1.0f);

    // A second pause must show the copy made by the first. The search over the scene shows that no
    // other menu exists, and the pointer comparison that it was not replaced.
    world.Hud()->PauseButtonWasPressed();
    EXPECT_EQ(world.State(), State::Paused);
    std::vector<PauseMenuManager*> menus;
    engine::Object::FindObjectsOfType(menus);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(world.Menu(), first);
    EXPECT_TRUE(first->IsShown());
}

TEST(PauseFlow, ContinueAnswersAfterTheGuardAndOnlyOnce) {
    HudWorld world;
    world.Hud()->PauseButtonWasPressed();
    PauseMenuManager* menu = world.Menu();
    ASSERT_NE(menu, nullptr);
    int continues = 0, homes = 0, restarts = 0;
    world.Pause()->ContinueButtonPressedEvent.Add([&] { ++continues; });
    world.Pause()->HomeButtonPressedEvent.Add([&] { ++homes; });
    world.Pause()->RestartButtonPressedEvent.Add([&] { ++restarts; });

    // 29 frames are 0.483 s. Even 30, at exactly 0.5 s, would not do, as the guard asks for
    // strictly more; the 2 frames stepped below bring it to 31.
    world.Frames(29);
    menu->ContinueButtonPressed();
    menu->HomeButtonPressed();
    menu->RestartButtonPressed();
    EXPECT_FALSE(menu->CanInteractWithMenu());
    // The counters only go up, so a sum of 0 proves that none of the three events fired.
    EXPECT_EQ(continues + homes + restarts, 0) << "inside the 0.5 s guard";
    EXPECT_EQ(world.State(), State::Paused);

    world.Frames(kGuardFrames - 29);
    EXPECT_TRUE(menu->CanInteractWithMenu());
    menu->ContinueButtonPressed();
    menu->ContinueButtonPressed();  // the first hid the menu
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(world.State(), State::Resuming);

    // During the countdown the HUD is hidden: its pause button does nothing.
    world.Frames(10);
    world.Hud()->PauseButtonWasPressed();
    EXPECT_EQ(world.State(), State::Resuming);
}

TEST(PauseFlow, ASecondResumeRestartsTheCountdown) {
    HudWorld world;
    world.Hud()->PauseButtonWasPressed();
    world.Frames(kGuardFrames);
    int finished = 0, finishedAtFrame = -1;
    world.Pause()->DidFinishResumingEvent.Add([&] {
        ++finished;
        finishedAtFrame = engine::Time::frameCount();
    });
    world.Menu()->ContinueButtonPressed();  // the run calls ResumeGame
    world.Frames(40);
    const int secondCall = engine::Time::frameCount();
    // Called on the pause manager directly, because the hidden menu would not pass on a second
    // continue.
    world.Pause()->ResumeGame();
    // 40 + 60 = 100 frames since the first call, well over the 72 of a countdown, but only 60
    // since the second. Nothing may have finished yet; the next 20 frames take the second past its
    // end.
    world.Frames(60);
    EXPECT_EQ(finished, 0) << "the first countdown would have ended by now";
    EXPECT_EQ(world.State(), State::Resuming);
    world.Frames(20);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAtFrame - secondCall, 72, 1) << "1.2 s after the last call";
    EXPECT_EQ(world.State(), State::Playing);
    // A first countdown left running beside the second would show up as another finish.
    world.Frames(100);
    EXPECT_EQ(finished, 1);
}

TEST(PauseFlow, TheCountdownDrawsOnTheHudAndTheClockStandsStill) {
    HudWorld world;
    // With the frame run at creation this makes frame 42. It has to be even because the label is
    // refreshed only on even frames, and the comparison of label and clock below needs both to be
    // from the same frame.
    world.Frames(41);
    ASSERT_EQ(engine::Time::frameCount() % 2, 0) << "the clock was refreshed in this frame";
    TimeManager* time = TimeManager::Instance();
    const float clockBefore = time->LevelElapsedTime();
    // Copied into a string of its own, so that later changes to the label cannot alter what is
    // compared.
    const std::string shownBefore(world.Hud()->TopBar()->Text());
    TextBuffer expected{HUDTopBar::kTextCapacity};
    HUDTopBar::FormatTime(clockBefore, expected);
    EXPECT_EQ(shownBefore, expected.View());
    const engine::Vector2 placeBefore = MainGameParts::Instance()->PlayerRigidbody2D()->position();

    world.Hud()->PauseButtonWasPressed();
    world.Frames(kGuardFrames);
    world.Menu()->ContinueButtonPressed();
    engine::UIImage* countdown = world.Hud()->_pauseResumeImage.Get();
    ASSERT_NE(countdown, nullptr);
    // 35 frames are 0.583 s of 1.2 s, a progress of 0.486. The fill is then about 0.514 and the
    // alpha, near the top of its sine, just under 0.5.
    world.Frames(35);  // about half way
    EXPECT_TRUE(countdown->enabled());
    EXPECT_NEAR(countdown->fillAmount, 0.5f, 0.03f);
    EXPECT_NEAR(countdown->color.a, 0.5f, 0.02f);
    // Compared exactly, not within a tolerance: while the time scale is 0 not even a tiny amount
    // may be added.
    EXPECT_EQ(time->LevelElapsedTime(), clockBefore);
    EXPECT_EQ(MainGameParts::Instance()->PlayerRigidbody2D()->position(), placeBefore) << "the character stays frozen";
    EXPECT_EQ(world.Hud()->TopBar()->Text(), shownBefore);

    // Counts on from the 35 frames already run, one at a time, to find where the countdown ends:
    // 1.2 s * 60 = 72, give or take one for the float sum. The limit of 100 keeps the loop finite
    // if play never returns.
    int frames = 35;
    for (; world.State() != State::Playing && frames < 100; ++frames) world.Frames(1);
    ASSERT_EQ(world.State(), State::Playing);
    EXPECT_NEAR(frames, 72, 1);
    EXPECT_FALSE(countdown->enabled());
    EXPECT_EQ(time->LevelElapsedTime(), clockBefore) << "the clock goes on from where it stood";
    EXPECT_EQ(world.Hud()->TopBar()->Text(), shownBefore);
    world.Frames(2);
    EXPECT_GT(time->LevelElapsedTime(), clockBefore);
}

TEST(PauseFlow, TheEscapeKeyPausesAndContinues) {
    HudWorld world;
    // A tap is only noted here; the run acts on it in the next frame, so each tap is followed by a
    // step.
    world.input.Tap(engine::KeyCode::Escape);
    world.Frames(1);
    EXPECT_EQ(world.State(), State::Paused);
    world.input.Tap(engine::KeyCode::Escape);  // inside the guard: ignored
    world.Frames(1);
    EXPECT_EQ(world.State(), State::Paused);
    // The ignored tap must not be remembered: the run stays paused through these frames, and a new
    // tap is needed once the guard is over.
    world.Frames(kGuardFrames);
    world.input.Tap(engine::KeyCode::Escape);
    world.Frames(1);
    EXPECT_EQ(world.State(), State::Resuming);
    world.Frames(kCountdownFrames);
    EXPECT_EQ(world.State(), State::Playing);
}

// The objective rows from the stored record: one run per record.
TEST(PauseMenuRows, FollowTheStoredRecord) {
    struct Case {
        const char* name;
        bool coins, crystals, finished, lastLevelOfLastWorldFinished;
        // expected
        bool coinsCheck, crystalsCheck, noSwitchLocked, extraStarRow;
    };
    // The third row unlocks only when coins, crystals and the finish are all stored, as the second
    // and third records, each lacking one of them, show. The extra row depends on something else,
    // the last level of the last world, and appears even when this level's own record is empty.
    const Case cases[] = {
        {"fresh", false, false, false, false, false, false, true, false},
        {"coins only", true, false, true, false, true, false, true, false},
        {"coins and crystals, not finished", true, true, false, false, true, true, true, false},
        {"coins, crystals, finished", true, true, true, false, true, true, false, false},
        {"all worlds done", false, false, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world takes a plain function pointer, so the lambda below cannot capture the case
        // and reads it through this static. It is assigned in a separate statement because a
        // static's initialiser runs only once, in the first round.
        static const Case* current = nullptr;
        current = &c;
        HudWorld world("Level-0-2", 0, 2, [](GameDataManager& data) {
            const Case& k = *current;
            data.SetLevelDynamicDataForCurrentPlayer(
                0, 2, std::make_shared<const LevelDynamicData>(k.finished, k.finished ? 1.0f : 0.4f, k.coins, k.crystals, false, false,
                                                               k.finished ? 9.0f : 0.0f));
            if (k.lastLevelOfLastWorldFinished) {
                // The last world and level are worked out from the static data, so the case still
                // fits when worlds or levels are added.
                const int lastWorld = data.NumberOfWorlds() - 1;
                const int lastLevel = static_cast<int>(data.WorldStaticData(lastWorld)->Levels().size()) - 1;
                data.SetLevelDynamicDataForCurrentPlayer(
                    lastWorld, lastLevel, std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, false, 50.0f));
            }
        });
        // No frame is stepped after this, so the rows must be filled in during the press.
        world.Hud()->PauseButtonWasPressed();
        PauseMenuManager* menu = world.Menu();
        ASSERT_NE(menu, nullptr);
        PauseObjective* coins = menu->_objective0.Get();
        PauseObjective* crystals = menu->_objective1.Get();
        PauseObjective* noSwitch = menu->_objective2.Get();
        PauseObjective* extraStar = menu->_objective3.Get();

        EXPECT_EQ(coins->_checkmarkImage->enabled(), c.coinsCheck);
        EXPECT_EQ(crystals->_checkmarkImage->enabled(), c.crystalsCheck);
        // An uncompleted count shows picked / total with the total in the smaller size; a completed
        // one keeps the design's text.
        EXPECT_EQ(Detail(coins)->text, c.coinsCheck ? "" : "0<size=30> / 3</size>");
        EXPECT_EQ(Detail(crystals)->text, c.crystalsCheck ? "" : "0<size=30> / 2</size>");
        EXPECT_EQ(noSwitch->_lockImage->enabled(), c.noSwitchLocked);
        // Unlocking the row does not tick it: the check mark stays off even in the case that opens
        // the lock.
        EXPECT_FALSE(noSwitch->_checkmarkImage->enabled());
        // This row is hidden by switching off its whole object, while the others stay and change
        // their images and texts.
        EXPECT_EQ(extraStar->gameObject().activeSelf(), c.extraStarRow);
    }
}

TEST(PauseMenuRows, ACountShowsPickedAndTotal) {
    // The picked count stands in the text's normal size and only the separator and total are
    // inside the size tag. Zero of zero keeps the same form.
    EXPECT_EQ(PauseMenuManager::ObjectiveText(3, 10), "3<size=30> / 10</size>");
    EXPECT_EQ(PauseMenuManager::ObjectiveText(0, 0), "0<size=30> / 0</size>");
}

TEST(PauseMenuAnimation, ATutorialLevelFiresTutorialAfterShowMenu) {
    struct Case {
        const char* scene;
        int level;
        bool tutorial;
    };
    for (const Case c : {Case{"LevelT-0-0", 0, true}, Case{"Level-0-2", 2, false}}) {
        SCOPED_TRACE(c.scene);
        HudWorld world(c.scene, 0, c.level);
        world.Hud()->PauseButtonWasPressed();  // makes the menu, shows it
        PauseMenuManager* menu = world.Menu();
        engine::Animator* animator = menu->_animator.Get();
        ASSERT_NE(animator, nullptr);
        // Read before any frame has run, so the trigger still stands if it was set after the
        // forced advance.
        EXPECT_TRUE(animator->GetBool("ShowMenu"));
        EXPECT_EQ(animator->IsTriggerSet("Tutorial"), c.tutorial);

        // The parameters as they stood at the forced advance of a later show.
        world.Frames(kGuardFrames);
        menu->ContinueButtonPressed();
        world.Frames(kCountdownFrames);
        ASSERT_EQ(world.State(), State::Playing);
        // The animator exists only once the first pause has made the menu, so the advance is
        // observed on a second show. The values are taken inside the event, since later frames
        // could change them.
        bool showAtAdvance = false, tutorialAtAdvance = false;
        float advancedBy = 0;
        // Read right before the press, so the difference is the forced advance alone.
        const float timeBefore = animator->time();
        animator->DidAdvanceEvent.Add([&](engine::Animator& a) {
            if (showAtAdvance) return;  // the forced advance comes first
            showAtAdvance = a.GetBool("ShowMenu");
            tutorialAtAdvance = a.IsTriggerSet("Tutorial");
            advancedBy = a.time() - timeBefore;
        });
        world.Hud()->PauseButtonWasPressed();
        // No frame lies between the press and these checks, so the 0.01 s advance happened inside
        // the press. ShowMenu and, in a tutorial, Tutorial had to be set before it for both to be
        // seen there.
        EXPECT_TRUE(showAtAdvance);
        EXPECT_EQ(tutorialAtAdvance, c.tutorial);
        EXPECT_NEAR(advancedBy, 0.01f, 1e-6f);

        // Half a second lets the animation settle. The menu's own group must be fully visible for
        // both scenes; only the objectives differ.
        world.Frames(30);
        engine::GameObject* objectives = engine::GameObject::Find("Pause/PauseMenu(Clone)/Panel/Objectives");
        ASSERT_NE(objectives, nullptr);
        EXPECT_EQ(objectives->GetComponent<engine::CanvasGroup>()->alpha, c.tutorial ? 0.0f : 1.0f)
            << "a tutorial's menu hides its objectives";
        EXPECT_EQ(engine::GameObject::Find("Pause/PauseMenu(Clone)")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    }
}

TEST(StartEffectInTheGameScene, OpensOverItsDurationAndRemovesItself) {
    HudWorld world;
    StartEffect* effect = world.Start();
    ASSERT_NE(effect, nullptr);
    // The curtains meet where the top one's lower anchor and the bottom one's upper anchor are
    // both 0.5. They open as the first rises to 1 and the second falls to 0, so the two always add
    // up to 1: 0.75 goes with 0.25.
    engine::RectTransform* top = effect->_top.Get();
    engine::RectTransform* bottom = effect->_bottom.Get();
    EXPECT_FLOAT_EQ(top->anchorMin.y, 0.5f) << "the first frame shows the curtains closed";
    EXPECT_FLOAT_EQ(bottom->anchorMax.y, 0.5f);
    world.Frames(30);
    EXPECT_GT(top->anchorMin.y, 0.6f);
    EXPECT_LT(top->anchorMin.y, 0.9f);
    EXPECT_NEAR(bottom->anchorMax.y, 1.0f - top->anchorMin.y, 1e-5f);
    // The anchors are not read after this, because the effect is expected to have removed itself
    // along with its object.
    world.Frames(31);
    EXPECT_EQ(world.Start(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("StartEffect"), nullptr);
}

// The buttons of the scene data call the right methods (through their copies' references).
TEST(PauseFlow, TheSceneButtonsAreBound) {
    struct Case {
        const char* button;
        State after;
    };
    const Case cases[] = {{"ContinueButton", State::Resuming}, {"HomeButton", State::OutTransition}, {"RestartButton", State::OutTransition}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        HudWorld world;
        auto* pauseButton = engine::GameObject::Find("HUD/Content/PauseButton")->GetComponent<engine::Button>();
        // Pressing the button component itself, and not calling the HUD's method, is what tests
        // the binding stored in the scene.
        EXPECT_TRUE(pauseButton->Press());
        ASSERT_EQ(world.State(), State::Paused);
        world.Frames(kGuardFrames);
        EXPECT_FALSE(pauseButton->CanBePressed()) << "the hidden HUD takes no presses";
        // The menu is a copy of a template, hence "(Clone)" in its path, and it can be found only
        // after the pause above has made it.
        const std::string path = std::string("Pause/PauseMenu(Clone)/Panel/Buttons/") + c.button;
        auto* button = engine::GameObject::Find(path)->GetComponent<engine::Button>();
        EXPECT_TRUE(button->Press());
        EXPECT_EQ(world.State(), c.after);
        if (c.after == State::Resuming) {
            // The hiding reaches the button through a frame's update, so one frame is run before
            // asking.
            world.Frames(1);
            EXPECT_FALSE(button->CanBePressed()) << "the menu takes no presses once it hides";
        }
    }
}

// Leaving answers once: a second press of home, restart or continue while the run leaves would
// send it elsewhere or back into play.
TEST(PauseFlow, AfterHomeOrRestartTheMenuAnswersNoMore) {
    struct Case {
        const char* first;
    };
    for (const Case c : {Case{"home"}, Case{"restart"}}) {
        SCOPED_TRACE(c.first);
        HudWorld world;
        world.Hud()->PauseButtonWasPressed();
        world.Frames(kGuardFrames);
        int continues = 0, homes = 0, restarts = 0;
        // The listeners are added after the pause, so they count just the menu presses made below.
        world.Pause()->ContinueButtonPressedEvent.Add([&] { ++continues; });
        world.Pause()->HomeButtonPressedEvent.Add([&] { ++homes; });
        world.Pause()->RestartButtonPressedEvent.Add([&] { ++restarts; });
        PauseMenuManager* menu = world.Menu();
        if (std::string(c.first) == "home")
            menu->HomeButtonPressed();
        else
            menu->RestartButtonPressed();
        EXPECT_EQ(world.State(), State::OutTransition);
        // All three follow without a frame between, so the menu must have shut itself inside the
        // first press. Whichever button came first, homes and restarts add up to that one press.
        menu->RestartButtonPressed();
        menu->HomeButtonPressed();
        menu->ContinueButtonPressed();
        EXPECT_EQ(homes + restarts, 1);
        EXPECT_EQ(continues, 0);
        EXPECT_EQ(world.State(), State::OutTransition);
    }
}

// The shake moves the camera about its parent's origin and leaves it there: in the shipped scene the
// camera must rest at that origin, or every shake (each death) would make the view jump.
TEST(GameSceneCamera, AShakeLeavesTheCameraWhereItRested) {
    HudWorld world;
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    Screenshake* shake = camera->GetComponent<Screenshake>();
    ASSERT_NE(shake, nullptr);
    // Local position is used throughout, so movement of the camera's parent does not count as
    // shake.
    world.Frames(2);
    const engine::Vector3 rest = camera->transform().localPosition();
    shake->Shake(0.2f, engine::Vector2{0.08f, 0.08f}, 75.0f);
    // 3 frames are 0.05 s, inside the 0.2 s shake, so the camera should be off its place. The 30
    // frames after that run well past the end, when it must be back.
    world.Frames(3);
    EXPECT_GT((camera->transform().localPosition() - rest).magnitude(), 0.0f) << "the shake moved nothing";
    world.Frames(30);
    EXPECT_LT((camera->transform().localPosition() - rest).magnitude(), 1e-5f);
}
