// The HUD's elements on their own: the clock format, the resume countdown, the fading text, the
// boost bars, the bonus labels and the small interface components.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/ObjectPool.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/gameplay/TimeManager.h"
#include "game/hud/BonusIndicator.h"
#include "game/hud/BonusIndicatorManager.h"
#include "game/hud/DisableImageOnZeroAlpha.h"
#include "game/hud/FadingCanvasGroup.h"
#include "game/hud/HUDFadeText.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HUDTopBar.h"
#include "game/hud/SkateIndicator.h"
#include "game/hud/SetButtonsColor.h"
#include "game/hud/SlowMotionIndicator.h"

using namespace engine;

namespace {

// Each call makes an object of its own, so two components added this way never sit side by side.
// Tests that need several components on one object create it themselves.
template <class T>
T* AddTo(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

TEST(HUDTopBar, FormatsSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The whole seconds and the hundredths are formed apart, with no split into minutes: 125 s
    // stays "125.00". Hundredths round, so 63.456 gives 46, but they stop at 99 and carry nothing
    // over: 9.999 has 99.9 hundredths and shows "09.99", not "10.00". Negative times and NaN show
    // zero, and 1e12 is held at 2147483520, the largest float below 2^31.
    const Case cases[] = {
        {7.5f, "07.50"},     {63.456f, "63.46"}, {125.0f, "125.00"}, {9.999f, "09.99"}, {10.004f, "10.00"},
        {0.0f, "00.00"},     {0.125f, "00.12"},  // a tie goes to the even hundredth
        {59.995f, "59.99"},  // never three digits of hundredths
        {-3.0f, "00.00"},    {std::numeric_limits<float>::quiet_NaN(), "00.00"},
        {1e12f, "2147483520.00"},
    };
    // One buffer serves all the cases, so FormatTime has to replace what the last case left and
    // not append to it. Its capacity must hold the longest text here, the 13 characters of
    // "2147483520.00".
    TextBuffer buffer{HUDTopBar::kTextCapacity};
    for (const Case& c : cases) {
        HUDTopBar::FormatTime(c.seconds, buffer);
        EXPECT_EQ(buffer.View(), c.text) << c.seconds;
        EXPECT_FALSE(buffer.Truncated()) << c.seconds;
    }
}

TEST(HUDTopBar, ShowsTheClockAndHidesTextAndIcon) {
    HeadlessEngine engine;
    auto* bar = AddTo<HUDTopBar>("TopBar");
    auto* text = AddTo<UIText>("Clock");
    auto* icon = AddTo<UIImage>("Icon");
    bar->_timeText = text;
    bar->_timeImage = icon;
    // The label must change inside the call: no frame is stepped in this test.
    bar->SetElapsedTime(63.456f);
    EXPECT_EQ(text->text, "63.46");
    bar->SetHide(true);
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(icon->enabled());
    bar->SetHide(false);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(icon->enabled());
}

TEST(HUDManager, ResumeCountdownFillAlphaAndVisibility) {
    HeadlessEngine engine;
    auto* hud = AddTo<HUDManager>("HUD");
    auto* image = AddTo<UIImage>("Countdown");
    hud->_pauseResumeImage = image;
    // Called by hand because the image is assigned only after the component was added.
    hud->Awake();  // takes the image's colour

    // The fill runs down as 1 - progress, while the alpha follows half a sine wave with its peak
    // of 0.5 in the middle: sin(0.5 * pi) * 0.5 = 0.5. Red stays at the image's own 1, since only
    // the alpha is driven.
    hud->SetPauseResumeInfo(0.5f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);

    // Less than 0.01 away: the alpha of the last recomputation stays.
    hud->SetPauseResumeInfo(0.505f);
    // Recomputing at 0.505 would give about 0.49994, which the float comparison tells apart from
    // 0.5. The fill has no such threshold and moves to 0.495 at once.
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.495f);

    // A step of 0.25 is well past the threshold, so the alpha is computed anew: sin(pi / 4) * 0.5,
    // about 0.354.
    hud->SetPauseResumeInfo(0.25f);
    EXPECT_NEAR(image->color.a, std::sin(0.25f * 3.14159265f) * 0.5f, 1e-5f);

    // The last call of a countdown passes 1 or more: hidden.
    hud->SetPauseResumeInfo(1.01f);
    EXPECT_FALSE(image->enabled());
}

TEST(HUDManager, PauseButtonIsIgnoredWhileHidden) {
    HeadlessEngine engine;
    GameObject* object = GameObject::Create("HUD");
    auto* animator = object->AddComponent<Animator>();
    auto* hud = object->AddComponent<HUDManager>();
    hud->_animator = animator;
    int presses = 0;
    hud->PauseButtonWasPressedEvent.Add([&] { ++presses; });

    hud->PauseButtonWasPressed();
    EXPECT_EQ(presses, 1);
    // One flag does two jobs: it drives the animator's "HideAll" and makes the press handler drop
    // the event. The count therefore stays at 1 here and rises again only after the flag is
    // cleared.
    hud->SetHideAll(true);
    EXPECT_TRUE(animator->GetBool("HideAll"));
    hud->PauseButtonWasPressed();
    EXPECT_EQ(presses, 1);
    hud->SetHideAll(false);
    EXPECT_FALSE(animator->GetBool("HideAll"));
    hud->PauseButtonWasPressed();
    EXPECT_EQ(presses, 2);
}

TEST(HUDManager, ClockRefreshesOnEvenFramesAndStopsWhenTold) {
    HeadlessEngine engine;
    // The label reads the level clock, so the start is marked before any frame runs. 60 frames of
    // 1/60 s then make exactly one second.
    AddTo<TimeManager>("Time")->MarkLevelStartTime();
    auto* hud = AddTo<HUDManager>("HUD");
    auto* bar = AddTo<HUDTopBar>("TopBar");
    auto* text = AddTo<UIText>("Clock");
    bar->_timeText = text;
    hud->_topBar = bar;
    engine.Step(60);
    EXPECT_EQ(text->text, "01.00");  // frame 60 is even: refreshed with the level clock
    engine.Step(1);
    EXPECT_EQ(text->text, "01.00");  // odd frame: unchanged
    hud->StopUpdatingTimeLabel = true;
    // These 30 frames hold 15 even ones, so a label still refreshing would have moved on to about
    // 01.50.
    engine.Step(30);
    EXPECT_EQ(text->text, "01.00");
}

// Puts a text, its canvas group and the fade on one object. The tests drive the fade through
// PresentText and HideText and watch the group's alpha and the text while stepping frames.
class FadeTextTest : public ::testing::Test {
protected:
    // The order of these members matters: they are initialised top to bottom, so the engine exists
    // before the object is created, and the object before its components are added.
    HeadlessEngine engine;
    GameObject* object = GameObject::Create("Message");
    UIText* text = object->AddComponent<UIText>();
    CanvasGroup* group = object->AddComponent<CanvasGroup>();
    HUDFadeText* fade = nullptr;

    void SetUp() override {
        // Set before the fade component is added, so that a test can see the fade empty it.
        text->text = "from the document";
        fade = object->AddComponent<HUDFadeText>();
        fade->_text = text;
        fade->_canvasGroup = group;
        fade->Awake();  // the references exist now
    }
};

TEST_F(FadeTextTest, CrossFadesAndRestartsFromTheCurrentAlpha) {
    EXPECT_EQ(text->text, "");  // emptied at creation
    group->alpha = 0.0f;
    fade->PresentText("First");
    EXPECT_EQ(text->text, "First");  // from alpha 0 straight to the change
    // Half the alpha in 10 frames means a full fade takes about 20 frames, or 1/3 s. The step
    // counts below rest on this.
    engine.Step(10);                 // 1/6 s: half way in
    EXPECT_NEAR(group->alpha, 0.5f, 0.06f);
    EXPECT_EQ(text->text, "First");

    const float reached = group->alpha;
    fade->PresentText("Second");  // during the fade-in: out first, from where it was
    EXPECT_FLOAT_EQ(group->alpha, reached);
    // Fading out from about 0.5 takes about 10 frames. After 5 the old text must still stand, as
    // it changes only at alpha 0; after 11 the new one is in, and 25 more cover a whole fade-in.
    engine.Step(5);
    EXPECT_LT(group->alpha, reached);
    EXPECT_EQ(text->text, "First");
    engine.Step(6);
    EXPECT_EQ(text->text, "Second");
    engine.Step(25);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_TRUE(text->enabled());
}

TEST_F(FadeTextTest, HideLeavesItHiddenAndAnEmptyTextOnAHiddenElementDoesNothing) {
    group->alpha = 0.0f;
    fade->PresentText("Hello");
    // 30 frames are half a second, longer than one full fade, so each wait in this test ends with
    // the fade finished.
    engine.Step(30);
    fade->HideText();
    engine.Step(30);
    EXPECT_FALSE(text->enabled());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // With nothing shown and nothing to show there is no fade to run, and IsFading must not report
    // one.
    fade->PresentText("");
    EXPECT_FALSE(fade->IsFading());
    fade->HideText();  // already hidden: no fade
    EXPECT_FALSE(fade->IsFading());

    fade->PresentText("Back");
    engine.Step(30);
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text, "Back");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST(FadeText, RunsWhileTheGameIsPaused) {
    HeadlessEngine engine;
    GameObject* object = GameObject::Create("Message");
    auto* text = object->AddComponent<UIText>();
    auto* group = object->AddComponent<CanvasGroup>();
    auto* fade = object->AddComponent<HUDFadeText>();
    fade->_text = text;
    fade->_canvasGroup = group;
    group->alpha = 0.0f;
    // At scale 0 the scaled time stands still, so the fade can only finish if it runs on unscaled
    // time.
    Time::SetTimeScale(0.0f);
    fade->PresentText("Paused");
    engine.Step(30);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The scale is set through a static call, so it is put back to 1 before the test ends.
    Time::SetTimeScale(1.0f);
}

// The two boost bars share their rules; each reads its own boost.
TEST(BoostIndicators, FollowTheirBoostAndGoDormant) {
    struct Case {
        bool skate;
    };
    // Each round builds its own engine and objects, so the second bar starts with nothing left
    // over from the first.
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.skate ? "skate" : "slow motion");
        HeadlessEngine engine;
        AddTo<TimeManager>("Time");
        auto* boost = AddTo<SpeedUpPickupPlayerBoost>("Player");
        GameObject* object = GameObject::Create("Indicator");
        auto* group = object->AddComponent<CanvasGroup>();
        GameObject* bar = GameObject::Create("Bar");
        bar->transform().SetParent(&object->transform(), false);
        auto* slider = bar->AddComponent<Slider>();
        object->SetActive(false);  // set the references up before its creation, as a document does
        // The two branches have unrelated pointer types; casting one to the base lets the other
        // convert to it.
        BoostIndicator* indicator = c.skate ? static_cast<BoostIndicator*>(object->AddComponent<SkateIndicator>())
                                            : object->AddComponent<SlowMotionIndicator>();
        indicator->_speedUpPickupPlayerBoost = boost;
        indicator->_canvasGroup = group;
        indicator->_slider = slider;
        // The listed object is the child bar and not the one carrying the indicator, so the bar
        // can be switched off while the indicator's own object stays active.
        indicator->_mainObjects = {Ref<GameObject>(bar)};
        object->SetActive(true);

        EXPECT_TRUE(indicator->Dormant());
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);

        const auto type = c.skate ? SpeedUpPickup::SpeedUpPickupTypeEnum::Skate
                                  : SpeedUpPickup::SpeedUpPickupTypeEnum::SlowTime;
        const float duration = c.skate ? boost->SkatingDuration() : boost->SlowTimeDuration();
        boost->OnSpeedUpWasPickedUp(type);
        EXPECT_FALSE(indicator->Dormant());
        EXPECT_TRUE(bar->activeSelf());
        EXPECT_FLOAT_EQ(indicator->Duration(), duration);
        // Half a second is enough for the fade-in to be nearly done, yet must leave more than half
        // of the bar. A much shorter boost would fail here.
        engine.Step(30);
        EXPECT_GT(group->alpha, 0.9f);
        EXPECT_LT(slider->value(), 1.0f);
        EXPECT_GT(slider->value(), 0.5f);

        // Over: it fades out, then goes dormant and hides its objects.
        engine.StepSeconds(duration * 2.2f);
        // Shown and Dormant are two stages: Shown ends with the boost, Dormant begins only when
        // the fade-out is done. The next test works in the gap between them.
        EXPECT_FALSE(indicator->Shown());
        EXPECT_TRUE(indicator->Dormant());
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_LT(group->alpha, 0.01f);
    }
}

TEST(BoostIndicators, ARestartWhileFadingOutRefillsTheBarAndFadesBackIn) {
    HeadlessEngine engine;
    AddTo<TimeManager>("Time");
    auto* boost = AddTo<SpeedUpPickupPlayerBoost>("Player");
    GameObject* object = GameObject::Create("Indicator");
    auto* group = object->AddComponent<CanvasGroup>();
    auto* slider = object->AddComponent<Slider>();
    object->SetActive(false);
    auto* indicator = object->AddComponent<SkateIndicator>();
    indicator->_speedUpPickupPlayerBoost = boost;
    indicator->_canvasGroup = group;
    indicator->_slider = slider;
    object->SetActive(true);

    boost->OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum::Skate);
    // 0.1 s plus 3 frames puts the test about 0.15 s past the end, inside the fade-out. The two
    // assertions stop the test if that window is missed.
    engine.StepSeconds(boost->SkatingDuration() + 0.1f);  // ended: fading out
    engine.Step(3);
    ASSERT_FALSE(indicator->Shown());
    ASSERT_FALSE(indicator->Dormant());
    const float fading = group->alpha;
    EXPECT_LT(fading, 1.0f);

    boost->OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum::Skate);
    // One frame after the restart the bar is nearly full; the tolerance covers that frame's drain.
    // The alpha must climb from where it was, so a reset to 0 would fail.
    engine.Step(1);
    EXPECT_NEAR(slider->value(), 1.0f, 0.02f);
    EXPECT_GT(group->alpha, fading);
    engine.Step(30);
    EXPECT_GT(group->alpha, 0.9f);
}

TEST(BonusIndicators, LeanToAlternateSidesAndReturnToThePool) {
    HeadlessEngine engine;
    GameObject* templ = GameObject::CreateTemplate("Bonus");
    // Set on the template, so the labels made from it live for half a second.
    templ->AddComponent<BonusIndicator>()->_lifeDuration = 0.5f;
    auto* manager = AddTo<BonusIndicatorManager>("Bonuses");
    manager->_bonusIndicatorTemplate = templ;

    float previous = 0.0f;
    for (int i = 0; i < 4; ++i) {
        manager->ShowBonus("ignored", Color{1, 0, 0, 1});
        GameObject* shown = manager->LastIndicator();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->transform().parent(), &manager->transform());
        const float angle = shown->transform().localEulerAngles().z;
        // Euler angles read from 0 to 360, so a lean of -10 comes back as 350; taking off 360
        // restores the sign.
        const float signedAngle = angle > 180.0f ? angle - 360.0f : angle;
        EXPECT_LE(std::fabs(signedAngle), BonusIndicatorManager::kMaxAngle + 1e-3f);
        if (i > 0) {
            // Leans to opposite sides have a product below zero: 5 and -5 give -25, while 5 and 5
            // give 25 and fail. The small margin admits an angle of zero.
            EXPECT_LE(signedAngle * previous, 1e-6f) << "consecutive labels lean to opposite sides";
        }
        previous = signedAngle;
    }
    // 40 frames are 0.67 s against a life of 0.5 s, so all four labels are parked again. The fifth
    // call then takes one of them, which brings the count from 4 to 3.
    engine.Step(40);  // past the life of each
    EXPECT_EQ(ObjectPool::Main().ParkedCount(*templ), 4);
    manager->ShowBonus("again", Color{});
    EXPECT_EQ(ObjectPool::Main().ParkedCount(*templ), 3) << "a parked label is reused";
}

TEST(FadingCanvasGroup, EasesTowardItsTargetAndSnapsToZero) {
    HeadlessEngine engine;
    GameObject* object = GameObject::Create("Panel");
    auto* group = object->AddComponent<CanvasGroup>();
    auto* fading = object->AddComponent<FadingCanvasGroup>();
    fading->Alpha = 0.0f;
    engine.Step(1);
    // One frame covers 4 / 60 of the distance to the target, here from 1 to about 0.933.
    EXPECT_NEAR(group->alpha, 1.0f - 4.0f / 60.0f, 1e-4f);
    engine.Step(120);
    // Easing alone only comes near zero, about 0.0002 after these frames, so the exact comparison
    // shows the snap. On the way up only closeness to 1 is asked for.
    EXPECT_EQ(group->alpha, 0.0f);
    fading->Alpha = 1.0f;
    engine.Step(120);
    EXPECT_GT(group->alpha, 0.99f);
}

TEST(DisableImageOnZeroAlpha, ChecksAtOnceThenOncePerSecond) {
    HeadlessEngine engine;
    GameObject* object = GameObject::Create("Glow");
    auto* image = object->AddComponent<UIImage>();
    image->color.a = 0.0f;
    object->AddComponent<DisableImageOnZeroAlpha>();
    engine.Step(1);  // its start: the first check
    EXPECT_FALSE(image->enabled());
    image->color.a = 0.5f;
    engine.Step(30);
    EXPECT_FALSE(image->enabled()) << "not checked again before a second has passed";
    // By now 61 frames have passed since the first check, just over a second, so the second check
    // has seen the new alpha. The image can come back because only the image was disabled.
    engine.Step(31);
    EXPECT_TRUE(image->enabled());
}

TEST(SetButtonsColor, ColoursTextsAndImagesUnderEachButtonInactiveOnesToo) {
    HeadlessEngine engine;
    GameObject* container = GameObject::Create("Buttons");
    GameObject* button = GameObject::Create("Home");
    button->transform().SetParent(&container->transform(), false);
    auto* background = button->AddComponent<UIImage>();
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&button->transform(), false);
    auto* text = label->AddComponent<UIText>();
    // An inactive label must be coloured too, or it would show the wrong colour once it is
    // switched on.
    label->SetActive(false);
    auto* ownImage = container->AddComponent<UIImage>();  // the container itself is not a button

    // Switched off while the colour is assigned; activating it below applies the colours at once,
    // without a frame.
    container->SetActive(false);
    auto* colours = container->AddComponent<SetButtonsColor>();
    colours->_colorObject.color = Color{0.2f, 0.4f, 0.6f, 1.0f};
    container->SetActive(true);
    EXPECT_EQ(background->color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(text->color, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(ownImage->color, (Color{1, 1, 1, 1}));
}
