// The world and level selection screens on the shipped scenes and game data: the level state
// rule, the cards' set-up, paging, centredness, the update animation and the world unlock.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/platform/ChannelService.h"
#include "engine/base/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/PlayerDynamicData.h"
#include "game/core/WorldDynamicData.h"
#include "game/core/WorldStaticData.h"
#include "game/core/LevelStaticData.h"
#include "game/core/LocalSettings.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/menus/LevelPanelLeaderboard.h"
#include "game/menus/MenuWidgets.h"
#include "game/online/GameCenterManager.h"
#include "game/online/LeaderboardsManager.h"
#include "game/menus/PagedScroll.h"
#include "game/menus/WorldSelectionSetup.h"
#include "menus/SelectionTestSupport.h"

namespace {

using State = LevelStateEnum;
using Intro = LevelSelectionSetup::IntroAnimationType;

// ---- the level state rule ------------------------------------------------------------------------

// World 1's levels need 5, 5, 5, 6, 7 ... tessils and as many finished levels of world 1 as their
// number; presented and current records are counted apart.
TEST_F(SelectionTest, LevelStateRuleCountsFinishedLevelsAndTessilsOnEachSide) {
    // 6 tessils (current) from world 0; presented only 4 of them.
    SetBoth(0, 2, Finished(20, true, true, false, false));
    SetBoth(0, 3, Finished(20, true, true, false, false));
    // Written to the current records only, which is what parts the two sides. Level 4 of world 0
    // is Finished on the current side and Locked on the presented one, because 2 finished levels
    // are fewer than its number, 4.
    SetCurrent(0, 4, Finished(20, true, true));
    SetBoth(1, 0, Finished(12));  // a tutorial: no tessils
    // Current: world 0 has 3 finished levels (2, 3, 4) and 6 tessils; presented: 2 and 4.
    struct Case {
        int world, level;
        bool presented;
        State expected;
    };
    // A finished record wins over the other conditions. Otherwise a level is open when its world
    // has at least as many finished levels as the level's number and the tessils reach its need:
    // level 1 of world 1 has one finished level on both sides, but 4 presented tessils are under 5
    // and 6 current ones are not.
    const Case cases[] = {
        {1, 0, true, State::Finished},     // finished wins
        {1, 1, true, State::Locked},       // 1 finished level of world 1, but 4 presented tessils < 5
        {1, 1, false, State::Unfinished},  // 1 finished level, 6 tessils >= 5
        {1, 2, false, State::Locked},      // needs 2 finished levels of world 1
        {0, 4, true, State::Locked},       // presented: not finished, 2 finished < 4
        {0, 4, false, State::Finished},
        {0, 3, false, State::Finished},
        {0, 0, true, State::Unfinished},   // any finished levels count, not only earlier ones
        {0, 2, true, State::Finished},
        {0, 5, false, State::Locked},      // 3 finished < 5
        {0, 9, false, State::Locked},
    };
    PlayerDynamicData& player = *GameDataManager::CurrentPlayerData();
    for (const Case& c : cases)
        EXPECT_EQ(LevelSelectionManager::LevelStateForData(c.presented, player, c.world, c.level), c.expected)
            << "world " << c.world << " level " << c.level << (c.presented ? " presented" : " current");
}

// ---- the cards' set-up ---------------------------------------------------------------------------

TEST_F(SelectionTest, CardsAreSetUpFromThePresentedRecordsWithTheCurrentTime) {
    SetBoth(0, 0, Finished(15.0f));                                  // tutorial, finished
    SetBoth(0, 1, Unfinished(0.4f));                                 // tutorial, open
    // The two sides disagree on purpose: 12.5 s with coins now, 30 s without coins as last
    // presented. A card showing 0:12.500 can have taken its time from the current record alone.
    Data()->SetLevelDynamicDataForCurrentPlayer(0, 2, Finished(12.5f, true));
    Data()->SetPresentedLevelDynamicDataForCurrentPlayer(0, 2, Finished(30.0f));  // shown: slower, no coins
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->NumberOfLevels(), 10);

    LevelPanel* tutorial = screen->Panel(0);
    EXPECT_EQ(tutorial->LevelState(), State::Finished);
    EXPECT_EQ(tutorial->Finished(), nullptr) << "a tutorial gets the finished-tutorial face";
    EXPECT_NE(tutorial->transform().Find("Body/Faces/FinishedTutorial"), nullptr);
    // World and level count from zero in the data and from one on the card, the world as a Roman
    // numeral: world 0, level 0 reads I - 1.
    EXPECT_EQ(tutorial->_levelNumberText->text, "I - 1");
    EXPECT_EQ(tutorial->_levelNameText->text, "First Steps");

    ASSERT_NE(screen->Panel(1)->Unfinished(), nullptr);
    EXPECT_FLOAT_EQ(screen->Panel(1)->Unfinished()->_progressCircleImage->fillAmount, 0.4f);
    EXPECT_EQ(screen->Panel(1)->_tutorialIndicatorGO.Get() != nullptr, true) << "tutorials keep their marker";

    LevelPanelFinished* finished = screen->Panel(2)->Finished();
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->gameObject().name, "FinishedLevel");
    EXPECT_EQ(finished->_timeText->text, "0:12.500") << "the time comes from the current record at once";
    EXPECT_EQ(finished->MedalType(), Medal::MedalTypeEnum::Gold);
    EXPECT_FALSE(screen->Panel(2)->_tutorialIndicatorGO.Get()) << "other levels lose the tutorial marker";
}

TEST_F(SelectionTest, LockedCardsShowTheLockOrTheTessilsStillNeeded) {
    LevelSelectionManager* screen = OpenLevelSelection(1, 0);
    ASSERT_NE(screen, nullptr);
    struct Case {
        int value;
        bool tessil, lock;
        const char* text;
    };
    // One card goes through both looks in turn, so the second row also shows that the lock of the
    // first is taken away. At 0 the text is hidden yet still set.
    for (const Case c : {Case{0, false, true, "0"}, Case{12, true, false, "12"}}) {
        LevelPanelLocked* locked = screen->Panel(3)->Locked();
        ASSERT_NE(locked, nullptr);
        locked->SetTessilsToUnlock(c.value);
        EXPECT_EQ(locked->_tessilImageGO->activeSelf(), c.tessil) << c.value;
        EXPECT_EQ(locked->_lockImageGO->activeSelf(), c.lock) << c.value;
        EXPECT_EQ(locked->_text->gameObject().activeSelf(), c.value > 0);
        EXPECT_EQ(locked->_text->text, c.text);
    }
}

// ---- paging --------------------------------------------------------------------------------------

TEST_F(SelectionTest, PagesOfTheCarousel) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    ASSERT_NE(screen, nullptr);
    ScrollPagination* pages = screen->Pagination();
    ScrollController* scroll = screen->_scrollController.Get();
    ASSERT_FLOAT_EQ(scroll->Width(), 1280.0f);
    // The row holds ten pages of 400 and a margin of (1280 - 400) / 2 = 440 at either end, 4880 in
    // all. The scroll range is that less the view, 3600, so page 3 lies at 3 * 400 / 3600 = 1/3.
    EXPECT_FLOAT_EQ(scroll->ScrollRange() + scroll->Width(), 4880.0f) << "400 x 10 + 1280 - 400";
    EXPECT_FLOAT_EQ(scroll->NormalizedHorizontalPosForPage(3, 400), 1.0f / 3.0f);

    struct Case {
        const char* what;
        float diff, posX, velocity;
        int page;
    };
    // A negative diff is a drag to the left, towards higher pages, and posX is given as pages
    // times 400. At the 4 pixels tried here the direction does not count: 2.6 goes to 3 and 2.4 to
    // 2. The longer drags move on their way, a fast one further: 2.3 slowly gives 3, 2.9 at 1000
    // px/s gives 4.
    const Case cases[] = {
        {"a 4-pixel drag snaps to the nearest page", 4, 2.6f * 400, 0, 3},
        {"the same leftwards", -4, 2.4f * 400, 0, 2},
        {"a slow drag to the left from page 2 to 2.3 pages", -60, 2.3f * 400, 0, 3},
        {"a flick from page 2 to 2.9 pages at 1000 px/s", -200, 2.9f * 400, 1000, 4},
        {"a swipe from exactly page 2 moves one page", -40, 2.0f * 400, 0, 3},
        {"a swipe right from exactly page 2", 40, 2.0f * 400, 0, 1},
        {"a flick right past the first page clamps", 300, 0.5f * 400, 3000, 0},
        {"a flick left past the last page clamps", -300, 8.8f * 400, 3000, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(pages->SnapPage(c.diff, c.posX, c.velocity), c.page) << c.what;

    // Next on the last page stays there; previous on the first too.
    scroll->SetNormalizedPosition(1.0f, 0.0f);
    _engine->Step(1);
    EXPECT_EQ(pages->CurrentPage(), 9);
    pages->ScrollToNextPage();
    EXPECT_FLOAT_EQ(scroll->NormalizedTargetPosX(), 1.0f);
    // An eased scroll to where it is calls its completion at once.
    int done = 0;
    // The view already stands at 1.0, so there is nothing to ease and the completion runs inside
    // the call. A caller has to be ready for that before the call returns.
    scroll->ScrollToNormalizedPosition(1.0f, 0.0f, 0.4f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    // The glide brings the view to a page set as target.
    pages->ScrollToPreviousPage();
    // One second is enough for the glide; it comes to rest near page 8's position of 8 * 400 =
    // 3200, and two pixels of remainder are allowed.
    _engine->Step(60);
    EXPECT_EQ(pages->CurrentPage(), 8);
    EXPECT_NEAR(scroll->PosX(), 8 * 400.0f, 2.0f);
}

// A finger swiping the row through the event system, as a player does: a short slow swipe moves
// one page, a long fast one two; a tap without a move on the centred card plays it.
TEST_F(SelectionTest, SwipesPageThroughTheEventSystem) {
    for (int i = 0; i < 4; ++i) SetBoth(0, i, Finished(15));
    // At 1280 wide the framebuffer matches the carousel's own width, so 100 pixels of finger are a
    // quarter of a 400-pixel page.
    engine::Renderer::SetFramebufferSize(1280, 720);
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    engine::ScriptedInput input;
    // Spreads the move evenly over the frames, one engine step for each, because the speed is
    // measured from frame to frame. The second at the end lets the row settle, so that the page
    // read afterwards is final.
    auto swipe = [&](float fromX, float toX, int frames) {
        input.Touch(0, engine::TouchPhase::Began, {fromX, 360});
        _engine->Step(1);
        for (int f = 1; f <= frames; ++f) {
            input.Touch(0, engine::TouchPhase::Moved, {fromX + (toX - fromX) * f / frames, 360});
            _engine->Step(1);
        }
        input.Touch(0, engine::TouchPhase::Ended, {toX, 360});
        _engine->Step(1);
        _engine->StepSeconds(1.0f);
    };
    // 100 / 20 = 5 pixels per frame are 300 px/s and move one page, from 0 to 1. The next swipe
    // makes 400 / 4 = 100 per frame or 6000 px/s and moves two, from 1 to 3; the last goes back
    // slowly from 3 to 2.
    swipe(900, 800, 20);  // 100 px over a third of a second
    EXPECT_EQ(screen->Pagination()->CurrentPage(), 1);
    swipe(1100, 700, 4);  // 400 px in 4 frames: a flick
    EXPECT_EQ(screen->Pagination()->CurrentPage(), 3);
    swipe(500, 700, 20);
    EXPECT_EQ(screen->Pagination()->CurrentPage(), 2);
}

TEST_F(SelectionTest, VelocityRisesFastAndFallsSlowly) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    ScrollPagination* pages = screen->Pagination();
    ScrollController* scroll = screen->_scrollController.Get();
    // Velocity is followed while a drag is on, so the drag has to begin before Track is called.
    // Track gets its time step by hand here, so the numbers below do not depend on engine frames.
    pages->BeginDrag({600, 300});
    const float dt = 1.0f / 60.0f;
    // 10 px per frame = 600 px/s: rises by 0.9 of the gap.
    scroll->SetNormalizedPosition(10.0f / scroll->ScrollRange(), 0);
    pages->Track(dt);
    EXPECT_NEAR(pages->VelocityX(), 540.0f, 1.0f);
    // The same position again means a measured speed of 0, and the velocity gives up 0.2 of the
    // gap: 540 - 0.2 * 540 = 432. The rise before it was 0.9 * 600 = 540, so one still frame takes
    // little from a flick.
    scroll->SetNormalizedPosition(10.0f / scroll->ScrollRange(), 0);  // standing still: falls by 0.2
    pages->Track(dt);
    EXPECT_NEAR(pages->VelocityX(), 432.0f, 1.0f);
    pages->EndDrag(560);
    pages->Track(dt);
    EXPECT_EQ(pages->VelocityX(), 0.0f) << "no velocity when not dragging";
}

TEST_F(SelectionTest, OneLevelWorldCentresItsOnlyCard) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    ScrollController* scroll = screen->_scrollController.Get();
    EXPECT_FLOAT_EQ(scroll->NormalizedHorizontalPosForPage(0, 400), 0.0f);
    // A card laid out as the only one is centred: (1280 - 400) / 2 + 400 / 2 = 640.
    LevelPanel* first = screen->Panel(0);
    // At page 0 the first card's middle is at 640 of 1280, a viewport x of 0.5, where centredness
    // is 1.
    screen->SetScrollPositionToLevelPanel(0);
    _engine->Step(2);
    EXPECT_NEAR(first->ViewportX(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(first->Centredness(), 1.0f);
}

// ---- centredness and bounds ----------------------------------------------------------------------

TEST_F(SelectionTest, CardsShrinkRiseAndFadeAwayFromTheCentreAndLeaveDrawingFarOut) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    _engine->Step(2);
    LevelPanel* card = screen->Panel(1);
    ASSERT_FALSE(card->OutOfBounds());
    // Kept now, because a card out of bounds has no parent; on coming back it must return to this
    // very container.
    engine::Transform* container = card->transform().parent();
    const engine::RectTransform* rect = card->GetComponent<engine::RectTransform>();
    card->ApplyViewportX(0.5f);
    const float bottom = rect->offsetMin.y;  // at the centre: not raised
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(card->_backgroundCanvasGroup->alpha, 1.0f);

    // A quarter of the view away from the centre is half of the way to the edge, so t = 0.25 / 0.5
    // = 0.5. By then the card has lost 0.15 of its size and risen by 60, and its background has
    // faded out completely.
    card->ApplyViewportX(0.75f);  // t = 0.5
    EXPECT_NEAR(card->transform().localScale().x, 0.85f, 1e-5f);
    EXPECT_NEAR(rect->offsetMin.y - bottom, 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(card->_backgroundCanvasGroup->alpha, 0.0f);

    // The limit is 1.2 and belongs to the inside: 1.19 and 1.2 are in, 1.21 is out. Going out also
    // stops the animator and the card's interaction; coming back restores the parent and the
    // animator.
    card->ApplyViewportX(1.19f);
    EXPECT_FALSE(card->OutOfBounds());
    card->ApplyViewportX(1.21f);
    EXPECT_TRUE(card->OutOfBounds());
    EXPECT_EQ(card->transform().parent(), nullptr) << "detached: not drawn";
    EXPECT_FALSE(card->_stateAnimator->enabled());
    EXPECT_FALSE(card->_backgroundCanvasGroup->interactable);
    card->ApplyViewportX(1.2f);
    EXPECT_FALSE(card->OutOfBounds());
    EXPECT_EQ(card->transform().parent(), container);
    EXPECT_TRUE(card->_stateAnimator->enabled());

    // From the screen's own frames: far cards are out, the centred one in.
    _engine->Step(2);
    EXPECT_FALSE(screen->Panel(0)->OutOfBounds());
    // Card 9 lies 9 * 400 = 3600 pixels to the right of the centred card 0, at (640 + 3600) / 1280
    // = 3.3, well beyond 1.2.
    EXPECT_TRUE(screen->Panel(9)->OutOfBounds());
}

// ---- card animations -----------------------------------------------------------------------------

TEST_F(SelectionTest, ProgressChangeTakesHalfASecondPerUnitAndEndsExactly) {
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Unfinished(0.2f));
    LevelSelectionManager* screen = OpenLevelSelection(0, 1);
    LevelPanel* card = screen->Panel(1);
    int done = 0;
    // From 0.2 to 0.7 is half a unit and so takes 0.25 s. After 0.2 s the completion is still due;
    // after 0.3 s it has run once and the progress is 0.7 itself, with no overshoot from the last
    // frame.
    card->AnimateProgressChange(0.7f, [&] { ++done; });
    _engine->StepSeconds(0.2f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(card->Unfinished()->Progress(), 0.5f);
    _engine->StepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(card->Unfinished()->Progress(), 0.7f);
    EXPECT_FLOAT_EQ(card->Unfinished()->_progressCircleImage->fillAmount, 0.7f);
}

TEST_F(SelectionTest, ANewAnimationOverAPendingOneLogsAndReplacesIt) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 2);
    LevelPanel* card = screen->Panel(3);
    engine::LogCapture log;
    int first = 0, second = 0;
    card->AnimateUnlock(0.0f, [&] { ++first; });
    // Started while the first is still pending. The error is logged, the first completion is
    // dropped for good and the second runs, so a sequence waiting for the first would never go on.
    card->AnimateUnlock(0.0f, [&] { ++second; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Running new transition while old one is still active."));
    _engine->StepSeconds(1.5f);
    EXPECT_EQ(first, 0) << "the replaced completion is never called";
    EXPECT_EQ(second, 1);
}

TEST_F(SelectionTest, FinishedFaceFormatsTimes) {
    // The sign goes before the minutes, and the milliseconds are rounded before the minutes are
    // split off: 59.9996 s becomes 60.000 and so reads 1:00.000, not 0:60.000.
    const std::pair<float, const char*> cases[] = {
        {65.25f, "1:05.250"}, {-1.5f, "-0:01.500"}, {0.0f, "0:00.000"}, {59.9996f, "1:00.000"}, {600.125f, "10:00.125"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(LevelPanelFinished::FormatTime(t), text) << t;
}

// ---- the update animation ------------------------------------------------------------------------

TEST_F(SelectionTest, NothingChangedEndsAtOnceAndScrollsToTheHandedOverLevel) {
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Finished(15));
    SetBoth(0, 2, Finished(15));
    // Presented and current records are the same, so no step is due and the animation counts as
    // finished as soon as the screen is open. The handed-over level 2 is in view one frame later.
    LevelSelectionManager* screen = OpenLevelSelection(0, 2);
    EXPECT_TRUE(screen->UpdateAnimationFinished()) << "no entrance, nothing to show";
    _engine->Step(1);
    EXPECT_EQ(screen->Pagination()->CurrentPage(), 2);
}

TEST_F(SelectionTest, DiedHalfWayFillsTheProgressOnce) {
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Finished(15));
    SetBoth(0, 2, Unfinished(0.1f));
    // The current record is ahead of the presented one, 0.6 against 0.1. At half a second per unit
    // the fill takes 0.25 s. The screen is opened at level 0, so page 2 at the end is the
    // animation's doing.
    SetCurrent(0, 2, Unfinished(0.6f));
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    EXPECT_FALSE(screen->UpdateAnimationFinished());
    ASSERT_TRUE(RunUpdateAnimation(screen, 2));
    EXPECT_FLOAT_EQ(screen->Panel(2)->Unfinished()->Progress(), 0.6f);
    EXPECT_TRUE(PresentedEqualsCurrent(0, 10));
    _engine->Step(1);
    EXPECT_EQ(screen->Pagination()->CurrentPage(), 2) << "the screen shows the changed level";
}

TEST_F(SelectionTest, FirstFinishFillsTurnsPopsCountsAndUnlocksTheNextLevel) {
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Finished(15));
    SetBoth(0, 2, Unfinished(0.5f));
    // The fill from 0.5 to 1 takes 0.25 s, so after 0.35 s the card has turned. By then the
    // presented record is finished but still without its objectives; those come with the pops, two
    // of them here, which take the counter from 0 to 2.
    SetCurrent(0, 2, Finished(16.0f, true, false, true));  // coins and no colour switch
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    LevelPanel* card = screen->Panel(2);
    TessilCountController* counter = screen->_tessilCountController.Get();
    EXPECT_EQ(counter->Count(), 0);
    EXPECT_EQ(screen->Panel(3)->LevelState(), State::Locked);

    // The progress fills (0.25 s), then the card turns over showing no objective done.
    _engine->StepSeconds(0.35f);
    ASSERT_NE(card->Finished(), nullptr);
    EXPECT_EQ(card->Finished()->_timeText->text, "0:16.000");
    LevelDynamicData::Ptr shown = Data()->PresentedLevelDynamicDataForCurrentPlayer(0, 2);
    EXPECT_TRUE(shown->IsFinished());
    EXPECT_FALSE(shown->Objective(LevelDynamicData::ObjectiveEnum::Coins)) << "objectives wait for their pops";

    // The pops count the counter up one by one: coins first.
    std::vector<int> counts;
    // 600 frames, ten seconds, bound the wait in case the animation never ends. A value is noted
    // when it differs from the last one, so a counter jumping straight from 0 to 2 would be
    // caught.
    for (int frame = 0; frame < 600 && !screen->UpdateAnimationFinished(); ++frame) {
        _engine->Step(1);
        if (counts.empty() || counts.back() != counter->Count()) counts.push_back(counter->Count());
    }
    ASSERT_TRUE(screen->UpdateAnimationFinished());
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(PresentedEqualsCurrent(0, 10));
    // Level 3 opened (3 finished levels, 2 tessils >= 0) and played its unlock after a scroll.
    ASSERT_NE(screen->Panel(3)->Unfinished(), nullptr);
    // LevelState still tells how the card was set up; what shows the unlock is the new unfinished
    // face. To learn whether a card is open after an animation, look at its face.
    EXPECT_EQ(screen->Panel(3)->LevelState(), State::Locked) << "the set-up state is kept";
    _engine->Step(1);
    EXPECT_EQ(screen->Pagination()->CurrentPage(), 3);
}

TEST_F(SelectionTest, ImprovedTimeOnlyCopiesTheRecordWithoutASteps) {
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Finished(15));
    SetBoth(0, 2, Finished(30.0f, true));
    // The same coins and a better time: 30 s presented, 20 s current. The presented record is
    // still brought up to date on opening, so the next visit does not find this difference again.
    SetCurrent(0, 2, Finished(20.0f, true));
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    EXPECT_TRUE(screen->UpdateAnimationFinished()) << "no step to play";
    EXPECT_EQ(screen->Panel(2)->Finished()->_timeText->text, "0:20.000");
    EXPECT_TRUE(PresentedEqualsCurrent(0, 10));
}

TEST_F(SelectionTest, SeveralNewObjectivesPopOneAfterTheOther) {
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Finished(15));
    SetBoth(0, 2, Finished(20.0f));
    SetCurrent(0, 2, Finished(20.0f, true, true, true));
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    // A pop begun while the one before was running would log the error about a transition still
    // active, so a log without errors means that they took turns.
    engine::LogCapture log;
    std::vector<int> counts{screen->_tessilCountController->Count()};
    for (int frame = 0; frame < 600 && !screen->UpdateAnimationFinished(); ++frame) {
        _engine->Step(1);
        if (counts.back() != screen->_tessilCountController->Count()) counts.push_back(screen->_tessilCountController->Count());
    }
    ASSERT_TRUE(screen->UpdateAnimationFinished());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3})) << "the first pop starts with the screen";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(PresentedEqualsCurrent(0, 10));
}

TEST_F(SelectionTest, TutorialFirstFinishTurnsToTheTutorialFaceAndUnlocksAChain) {
    SetBoth(0, 0, Unfinished(0.3f));
    SetCurrent(0, 0, Finished(14.0f));
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    ASSERT_TRUE(RunUpdateAnimation(screen, 6));
    EXPECT_NE(screen->Panel(0)->transform().Find("Body/Faces/FinishedTutorial"), nullptr);
    // One finished level opens level 1 only (level 2 needs two).
    EXPECT_NE(screen->Panel(1)->Unfinished(), nullptr);
    EXPECT_EQ(screen->Panel(2)->Unfinished(), nullptr);
    EXPECT_TRUE(PresentedEqualsCurrent(0, 10));
}

TEST_F(SelectionTest, UnlockChainOpensEveryNewlyOpenCardInOrder) {
    // Presented: 2 finished levels; current: a third one with 4 objectives, which opens levels 3 to 6.
    SetBoth(0, 0, Finished(15));
    SetBoth(0, 1, Finished(15));
    SetBoth(0, 2, Finished(15));
    SetBoth(0, 3, Finished(15));
    SetBoth(0, 4, Unfinished(0.8f));
    SetCurrent(0, 4, Finished(19.0f, true, true, true));
    // Gives level 2 news as well, coins that its presented record lacks. With two changed levels
    // the lower one is played: after the run level 2 is up to date and level 4 still differs.
    SetCurrent(0, 2, Finished(15, true));  // a later level's change waits for the next visit
    Data()->SetPresentedLevelDynamicDataForCurrentPlayer(0, 2, Finished(15));
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    ASSERT_TRUE(RunUpdateAnimation(screen, 20));
    EXPECT_TRUE(Data()->LevelDynamicDataForCurrentPlayer(0, 2)->Equals(Data()->PresentedLevelDynamicDataForCurrentPlayer(0, 2).get()));
    EXPECT_FALSE(Data()->LevelDynamicDataForCurrentPlayer(0, 4)->Equals(Data()->PresentedLevelDynamicDataForCurrentPlayer(0, 4).get()))
        << "only the first changed level is shown";
    // Levels 0 to 4 are finished in the current records, five in all, but four of them in the
    // presented ones. So card 5 was set up locked and then opened by the unlock, which goes by the
    // current side although level 4 itself has not been presented yet.
    EXPECT_NE(screen->Panel(5)->Unfinished(), nullptr) << "level 5: 4 finished (current), 1 tessil";
    EXPECT_EQ(screen->Panel(6)->Unfinished(), nullptr) << "level 6 needs 5 finished levels";
}

TEST_F(SelectionTest, WorldsLastLevelNewlyFinishedLeavesForTheWorldSelectionWhichUnlocksTheNextWorldOnce) {
    for (int i = 0; i < 9; ++i) SetBoth(0, i, Finished(20, true, true));
    SetBoth(0, 9, Unfinished(0.9f));
    SetCurrent(0, 9, Finished(25.0f));
    LevelSelectionManager* screen = OpenLevelSelection(0, 9);
    ASSERT_TRUE(RunUpdateAnimation(screen, 6));
    // Leaving takes a transition, so up to 120 frames or two seconds are allowed. The loop stops
    // as soon as the world selection is open, so that the checks below still meet the lock before
    // its animation.
    for (int frame = 0; frame < 120 && GameScenesManager::ActiveSceneName() != "WorldSelection"; ++frame) _engine->Step(1);
    ASSERT_EQ(GameScenesManager::ActiveSceneName(), "WorldSelection");
    EXPECT_EQ(WorldSelectionSetup::WorldNum(), 1);

    auto* worlds = engine::Object::FindObjectOfType<WorldSelectionManager>();
    ASSERT_NE(worlds, nullptr);
    EXPECT_TRUE(worlds->Panel(1)->IsLocked()) << "locked at creation";
    EXPECT_TRUE(worlds->Panel(2)->IsLocked());
    _engine->StepSeconds(0.2f);
    EXPECT_NE(worlds->Panel(1)->Lock_(), nullptr) << "the unlock plays 0.3 s after the start";
    _engine->StepSeconds(2.0f);
    EXPECT_FALSE(worlds->Panel(1)->IsLocked());
    EXPECT_EQ(worlds->Panel(1)->Lock_(), nullptr) << "the lock is gone after its animation";
    EXPECT_TRUE(worlds->EntranceFinished());
    EXPECT_TRUE(Data()->WorldDynamicDataForCurrenctPlayer(1)->UnlockWasShown());

    // The next visit: open at once, no animation.
    ASSERT_TRUE(engine::SceneManager::LoadScene("WorldSelection"));
    _engine->Step(1);
    // The load replaced the scene, so the manager found before is gone and has to be looked up
    // again. The stored UnlockWasShown lets world 1 be open at once.
    worlds = engine::Object::FindObjectOfType<WorldSelectionManager>();
    EXPECT_FALSE(worlds->Panel(1)->IsLocked());
    EXPECT_TRUE(worlds->Panel(2)->IsLocked());
}

TEST_F(SelectionTest, TheLastWorldsLastLevelStaysOnTheLevelSelection) {
    const int last = Data()->NumberOfWorlds() - 1;
    const int levels = Data()->WorldStaticData(last)->NumberOfLevels();
    // Leaves out the last level, which the next line finishes on the current side alone: the very
    // case that leads on to the next world where there is one.
    for (int i = 0; i + 1 < levels; ++i) SetBoth(last, i, Finished(20));
    SetCurrent(last, levels - 1, Finished(30));
    LevelSelectionManager* screen = OpenLevelSelection(last, 0);
    ASSERT_TRUE(RunUpdateAnimation(screen, 6));
    _engine->StepSeconds(1.0f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "LevelSelection");
}

TEST_F(SelectionTest, TwoWorldsDueUnlockOnTwoVisitsLowerFirst) {
    for (int w = 0; w < 2; ++w) {
        const int levels = Data()->WorldStaticData(w)->NumberOfLevels();
        SetBoth(w, levels - 1, Finished(20));
    }
    // World 1's first level is not finished, so world 1 is locked until its unlock plays.
    ASSERT_TRUE(engine::SceneManager::LoadScene("WorldSelection"));
    _engine->StepSeconds(2.0f);
    auto* worlds = engine::Object::FindObjectOfType<WorldSelectionManager>();
    EXPECT_FALSE(worlds->Panel(1)->IsLocked());
    EXPECT_TRUE(worlds->Panel(2)->IsLocked());
    // The first visit played and recorded the unlock of world 1 only; world 2 stayed due and gets
    // its turn on this one.
    ASSERT_TRUE(engine::SceneManager::LoadScene("WorldSelection"));
    _engine->StepSeconds(2.0f);
    worlds = engine::Object::FindObjectOfType<WorldSelectionManager>();
    EXPECT_FALSE(worlds->Panel(2)->IsLocked());
    EXPECT_TRUE(Data()->WorldDynamicDataForCurrenctPlayer(2)->UnlockWasShown());
}

TEST_F(SelectionTest, AWorldAlreadyPlayedIsNeverLocked) {
    // A finished first level opens world 2 although the last level of world 1 is not finished.
    // UnlockWasShown is set as well, so the world does not wait for an unlock animation.
    SetBoth(2, 0, Finished(20));
    ASSERT_TRUE(engine::SceneManager::LoadScene("WorldSelection"));
    _engine->Step(1);
    auto* worlds = engine::Object::FindObjectOfType<WorldSelectionManager>();
    EXPECT_FALSE(worlds->Panel(2)->IsLocked());
    EXPECT_TRUE(worlds->Panel(1)->IsLocked());
    EXPECT_TRUE(Data()->WorldDynamicDataForCurrenctPlayer(2)->UnlockWasShown());
}

// ---- leaving -------------------------------------------------------------------------------------

TEST_F(SelectionTest, BackClosesTheCounterAlertFirstThenLeaves) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    screen->_tessilCountController->ButtonPressed();
    // Back closes the alert when it is visible, hence the wait and the check before the press.
    // That first Back is used up by the alert, and the scene stays; the second one leaves and
    // hands world 0 to the world selection.
    _engine->StepSeconds(0.5f);
    ASSERT_TRUE(screen->_tessilsCountAlert->IsVisible());
    screen->BackButtonPressed();
    _engine->StepSeconds(0.5f);
    EXPECT_FALSE(screen->_tessilsCountAlert->IsVisible());
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "LevelSelection");
    screen->BackButtonPressed();
    _engine->StepSeconds(0.6f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "WorldSelection");
    EXPECT_EQ(WorldSelectionSetup::WorldNum(), 0);
}

TEST_F(SelectionTest, ALockedLevelAsksForAVideoAndSaysWhatOpensIt) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    // Level 3 needs three finished levels and none is finished yet; level 0 needs nothing and
    // gives an empty text.
    EXPECT_EQ(screen->UnlockRequirementText(3), "Finish 3 more levels of this world.");
    EXPECT_EQ(screen->UnlockRequirementText(0), "");
    engine::LogCapture log;
    // The setting is held by the service and not by the test, so it is switched back at the end.
    // The checks in between are EXPECTs, which do not return early, so that last line is reached.
    engine::ChannelService::SetGrantsRewards(false);
    screen->LevelButtonPressed(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ChannelService: playing rewarded video"));
    EXPECT_TRUE(screen->_unlockHint->Show());
    _engine->StepSeconds(1.0f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "LevelSelection") << "no reward, no level";
    _engine->StepSeconds(3.0f);
    EXPECT_FALSE(screen->_unlockHint->Show());
    engine::ChannelService::SetGrantsRewards(true);
}

TEST_F(SelectionTest, AnOpenLevelStartsFromItsCard) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    screen->Panel(0)->MainButtonPressed();
    _engine->StepSeconds(0.6f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "LevelT-0-0");
}

// ---- leaderboards on the cards -------------------------------------------------------------------

// The first level of world 0 that is no tutorial (only those cards carry a leaderboard).
static int FirstRankedLevel() {
    // Counts up until the game data has no further level and gives null; -1 then tells that the
    // world has no level other than tutorials.
    for (int i = 0;; ++i) {
        const LevelStaticData* level = GameDataManager::Instance()->LevelStaticData(0, i);
        if (!level) return -1;
        if (!level->IsTutorial()) return i;
    }
}

// Signed out, the centred card's first request fails at once and the service signs in; the
// selection hears the sign-in and asks again, and that request waits in the face's calm offline
// look (no score comes back in this edition). A retry while signed in drops the cached record.
TEST_F(SelectionTest, ACardsLeaderboardFollowsTheServicesSignInAndWaitsOffline) {
    using Buttons = ButtonHelperBarManagerState::Buttons;
    ButtonHelperBarManagerState* bar = ButtonHelperBarManagerState::Shared();
    const int level = FirstRankedLevel();
    ASSERT_GE(level, 0);
    SetBoth(0, level, Finished(20.0f));
    QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
    ASSERT_FALSE(service->IsLocalPlayerAuthenticated());

    LevelSelectionManager* screen = OpenLevelSelection(0, level);
    ASSERT_NE(screen, nullptr);
    _engine->StepSeconds(LevelSelectionManager::kLeaderboardLoadDelay + 0.05f);
    LevelPanelLeaderboard* face = screen->Panel(level)->Leaderboard();
    ASSERT_NE(face, nullptr) << "the card makes its face from the scene's template";
    EXPECT_TRUE(service->IsLocalPlayerAuthenticated()) << "the failed request signed the player in";
    EXPECT_FALSE(face->IsLoading());
    EXPECT_TRUE(bar->GetActive(Buttons::LoadLeaderboard)) << "the failed load offers a retry";

    _engine->StepSeconds(LevelSelectionManager::kLeaderboardLoadDelay + 0.05f);
    EXPECT_TRUE(face->IsLoading()) << "the sign-in asked again";
    EXPECT_FALSE(face->LeaderboardWasShown());
    EXPECT_FALSE(bar->GetActive(Buttons::LoadLeaderboard));
    _engine->StepSeconds(1.0f);
    engine::GameObject* offline = engine::GameObject::Find("Offline");
    ASSERT_NE(offline, nullptr);
    EXPECT_NEAR(offline->GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-3f) << "the waiting look";

    const std::string id = Data()->LevelStaticData(0, level)->LeaderboardID();
    // An empty leaderboard is put into the cache so that there is something to drop: the retry
    // must remove this entry, and the null read afterwards shows that it did.
    LeaderboardsManager::Instance()->SetCachedLeaderboardForTesting(
        id, std::make_shared<CombinedLeaderboard>(QXiOSKit::LeaderboardList{}, QXiOSKit::LeaderboardList{}));
    screen->Reconenct();
    EXPECT_EQ(LeaderboardsManager::Instance()->CachedLeaderboard(id), nullptr);
}

// A leaderboard already in the cache fills the centred card's face and the hint bar offers the
// other scope.
TEST_F(SelectionTest, ACachedLeaderboardIsShownOnTheCard) {
    using Buttons = ButtonHelperBarManagerState::Buttons;
    ButtonHelperBarManagerState* bar = ButtonHelperBarManagerState::Shared();
    const int level = FirstRankedLevel();
    ASSERT_GE(level, 0);
    SetBoth(0, level, Finished(20.0f));
    QXiOSKit::GameCenterManager::Instance()->Init();
    // The numbers are milliseconds, with their text beside them: 19000 is 0:19.000. One list
    // serves for both scopes, so the face has entries whichever scope the setting picks.
    QXiOSKit::LeaderboardList entries{QXiOSKit::LeaderboardItem("Ana", 19000, "0:19.000", false, 1),
                                      QXiOSKit::LeaderboardItem("Me", 20000, "0:20.000", true, 2)};
    LeaderboardsManager::Instance()->SetCachedLeaderboardForTesting(
        Data()->LevelStaticData(0, level)->LeaderboardID(), std::make_shared<CombinedLeaderboard>(entries, entries));

    LevelSelectionManager* screen = OpenLevelSelection(0, level);
    ASSERT_NE(screen, nullptr);
    _engine->StepSeconds(LevelSelectionManager::kLeaderboardLoadDelay + 0.05f);
    LevelPanelLeaderboard* face = screen->Panel(level)->Leaderboard();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->LeaderboardWasShown());
    EXPECT_NE(face->Columns().everyoneNames.find("Ana"), std::string::npos);
    // The scope is a stored setting, so it is read here and not assumed. The bar offers the other
    // one: with Friends shown it has the button for all, otherwise the button for friends.
    const bool friends = LocalSettings::LevelSelelectionLeaderboardScope() == LeaderboardScope::Friends;
    EXPECT_EQ(bar->GetActive(Buttons::LeaderboardShowAll), friends);
    EXPECT_EQ(bar->GetActive(Buttons::LeaderboardShowFriends), !friends);
    EXPECT_FALSE(bar->GetActive(Buttons::LoadLeaderboard));
}

// ---- widgets -------------------------------------------------------------------------------------

TEST_F(SelectionTest, WidgetsTextsAndAlerts) {
    LevelSelectionManager* screen = OpenLevelSelection(0, 0);
    TessilCountController* counter = screen->_tessilCountController.Get();
    counter->SetShowMaxCount(false);
    counter->SetCount(37);
    EXPECT_EQ(counter->_countText->text, "37");
    counter->SetMaxCount(120);
    counter->SetShowMaxCount(true);
    EXPECT_EQ(counter->_countText->text, "37/120");

    // The words take the two colours in turn, so a third word has the first colour again. A text
    // of four words comes back as it was, without tags.
    EXPECT_EQ(DoubleColorText::Coloured("Level Complete", {1, 0, 0, 1}, {0, 0, 0, 1}),
              "<color=#FF0000>Level</color> <color=#000000>Complete</color>");
    EXPECT_EQ(DoubleColorText::Coloured("a b c", {1, 0, 0, 1}, {0, 0, 1, 1}),
              "<color=#FF0000>a</color> <color=#0000FF>b</color> <color=#FF0000>c</color>");
    EXPECT_EQ(DoubleColorText::Coloured("one two three four", {1, 0, 0, 1}, {0, 0, 0, 1}), "one two three four");

    // An alert ignores a show while its hide animation runs.
    SimpleAlertController* alert = screen->_tessilsCountAlert.Get();
    alert->ShowAlert();
    _engine->StepSeconds(0.5f);
    alert->HideAlert();
    // Two frames put the alert in the middle of hiding. The show that follows is dropped and not
    // kept for later: half a second on, the alert is hidden.
    _engine->Step(2);
    alert->ShowAlert();
    EXPECT_TRUE(alert->InTransition());
    _engine->StepSeconds(0.5f);
    EXPECT_FALSE(alert->IsVisible()) << "the show during the hide was ignored";
}

}  // namespace
