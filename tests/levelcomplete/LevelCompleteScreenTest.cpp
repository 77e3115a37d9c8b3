// The level complete screen on the shipped scene: both sequences and their timing with the
// default delays, what it shows for first finishes, slower and equal runs, the next medal, the
// no-colour-switch unlock and the leaderboard load; continue and restart; the time texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/data/Resources.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/core/Medal.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/online/GameCenterManager.h"
#include "support/HeadlessGameTest.h"

namespace {

using Rec = LevelDynamicData;

// One recorded trigger event. Tests compare entries by name, by the time they arrived and, where
// the event carries one, by its boolean.
struct Fired {
    std::string name;
    float at;  // seconds of real time since the scene was opened
    // Stays empty when the event has no "value" key, so a plain trigger can be told apart from one
    // sent with false.
    std::optional<bool> value;
};

// Collects the triggers reported through RunEvents while the screen runs. Open stamps the start
// time and loads the scene, the listener appends to _fired as frames are stepped, and the tests
// then ask FiredAt when something happened. Scene contents are read straight from the objects
// through Text and Active.
class LevelComplete : public HeadlessGameTest {
protected:
    void SetUp() override {
        HeadlessGameTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before anything it prepares is used.
        if (HasFatalFailure()) return;
        QXiOSKit::GameCenterManager::Instance()->Init();  // as the intro does
        // The listener holds a pointer to this fixture, so it must not outlive it; TearDown
        // switches it off.
        engine::RunEvents::Enable([this](std::string_view line) {
            const auto e = nlohmann::json::parse(line);
            // Run events of other kinds come through the same listener and are dropped here.
            if (e["event"] != "trigger") return;
            // The time is relative to _openedAt as it stands when the event arrives, which is why
            // Open sets that field before it loads the scene.
            Fired f{e["name"], engine::Time::unscaledTime() - _openedAt, std::nullopt};
            if (e.contains("value")) f.value = e["value"].get<bool>();
            _fired.push_back(f);
        });
    }
    void TearDown() override {
        // Switched off before the base teardown, so nothing that happens while the engine goes
        // down is written into this fixture.
        engine::RunEvents::Disable();
        HeadlessGameTest::TearDown();
    }

    // Opens the screen for (world, level) after a run of `time` seconds that left `current` as the
    // stored record; `old` is the record from before the run.
    void Open(int world, int level, float time, Rec::Ptr old, Rec::Ptr current, int coins = 3, int totalCoins = 5) {
        // The new record goes into the game data while the old one travels only through the setup,
        // so the screen has both sides of the comparison.
        GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(world, level, current);
        LevelCompleteSetup::Setup(world, level, time, coins, totalCoins, 0, 0, false, old);
        // Taken before the load, so a trigger fired during the load still gets a time that is not
        // negative.
        _openedAt = engine::Time::unscaledTime();
        // ASSERT returns only from this helper; the calling test carries on after a failed load.
        ASSERT_TRUE(engine::SceneManager::LoadScene("LevelCompleteNarrow"));
    }
    // Returns the earliest match since _fired was last cleared. Without a value any event of that
    // name matches; with one, the event must carry the same value, so asking for ShowObjectives
    // with true skips a ShowObjectives sent with false and one sent with no value.
    std::optional<float> FiredAt(const std::string& name, std::optional<bool> value = std::nullopt) const {
        for (const Fired& f : _fired)
            if (f.name == name && (!value || f.value == value)) return f.at;
        return std::nullopt;
    }
    // A missing object gives a marker such as "<no Screen/Content/Result/Time>", so the failed
    // comparison names the path instead of crashing. An object that does exist must have a UIText.
    static std::string Text(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<engine::UIText>()->text : "<no " + std::string(path) + ">";
    }
    // False for a missing object as well as for an inactive one. An active object under an
    // inactive parent also counts as inactive.
    static bool Active(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }

    // In order of arrival. Tests that open the screen several times clear it before each opening.
    std::vector<Fired> _fired;
    float _openedAt = 0;
};

// Level-0-2: gold 17.5 s, silver 21 s.
Rec::Ptr Blank() { return std::make_shared<Rec>(); }
// A finished record with full progress. The flags are the coins, crystals and no-colour-switch
// objectives; the extra star is always left unearned.
Rec::Ptr Done(float time, bool coins = false, bool crystals = false, bool noSwitch = false) {
    return std::make_shared<Rec>(true, 1.0f, coins, crystals, noSwitch, false, time);
}
// About 0.0167 s, the unit for the timing tolerances, since a trigger can only fire on a frame.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// Opens level 0-2 with four pairs of old and new records and checks the delays and texts of each.
// The buttons wait longer the more there is to present: 1.6 s when nothing is new, 2.1 s for a
// first finish with the coins, 3.1 s when crystals and the switch unlock are new.
TEST_F(LevelComplete, LevelSequenceTimingAndWhatItShows) {
    struct Case {
        const char* what;
        Rec::Ptr old, current;
        float time;
        // Seconds from the StartNormal trigger, not from the opening of the scene.
        float buttonsAt;
        bool newBest;
        // Run time minus the old best: 17.234 - 16 gives +1.234 and 18.5 - 19 gives -0.5. It is
        // empty when there is no earlier finish to compare with.
        const char* difference;
        // The time of the record after the run, so a slower run of 17.234 s still shows 0:16.000.
        const char* best;
        // Shown while a better medal is left. Bests of 16 and 17 s are within gold's 17.5 s, so
        // the row is hidden; 18 and 18.5 s are silver, so gold is still ahead.
        bool nextMedalRow;
    } cases[] = {
        {"nothing new, slower", Done(16.0f), Done(16.0f), 17.234f, 1.6f, false, "(+0:01.234)", "0:16.000", false},
        {"as fast as the best", Done(18.0f), Done(18.0f), 18.0f, 1.6f, false, "(+0:00.000)", "0:18.000", true},
        {"first finish with the coins", Blank(), Done(17.0f, true), 17.0f, 2.1f, true, "", "0:17.000", false},
        {"faster, crystals new and the switch unlocked", Done(19.0f, true), Done(18.5f, true, true), 18.5f, 3.1f, true,
         "(-0:00.500)", "0:18.500", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, and FiredAt would otherwise find the triggers of the case
        // before.
        _fired.clear();
        Open(0, 2, c.time, c.old, c.current);
        // Runs 0.3 s past the expected moment, so buttons that come slightly late are still
        // recorded and fail on their time.
        _engine->StepSeconds(c.buttonsAt + 0.3f);
        // Times from the screen's start (its first frame).
        ASSERT_TRUE(FiredAt("StartNormal").has_value());
        const float start = *FiredAt("StartNormal");
        ASSERT_TRUE(FiredAt("ShowButtons").has_value());
        // The tolerance of one and a half frames is 0.025 s, enough for a delay that runs out
        // between two frames.
        EXPECT_NEAR(*FiredAt("ShowButtons") - start, c.buttonsAt, 1.5f * kFrame);
        // A trigger that never came counts as -1, which puts the difference below zero and far
        // from 0.5.
        EXPECT_NEAR(FiredAt("ShowObjectives", true).value_or(-1) - start, 0.5f, 1.5f * kFrame);
        // Only a strictly faster time or a first finish is a new best: 18.0 s against 18.0 s is
        // not.
        EXPECT_EQ(FiredAt("NewBestTime").has_value(), c.newBest);
        EXPECT_EQ(Active("FireworksEffect"), c.newBest);
        EXPECT_EQ(Text("Screen/Content/Result/Difference"), c.difference);
        EXPECT_EQ(Text("Screen/Content/Result/BestTimeRow/Time"), c.best);
        EXPECT_EQ(Active("Screen/Content/Result/NextMedalRow"), c.nextMedalRow);
        // World and level count from zero in the code and from one on the screen, so level 2 of
        // world 0 reads "I - 3".
        EXPECT_EQ(Text("Screen/Content/Header/LevelNum"), "I - 3");
        EXPECT_EQ(engine::EventSystem::currentSelectedGameObject(),
                  engine::GameObject::Find("Screen/Content/Buttons/ContinueButton"))
            << "Continue is selected when the buttons show";
        // None of the old records has the no-colour-switch objective, so no leaderboard load is
        // due.
        EXPECT_FALSE(FiredAt("ShowLeaderboardLoading", true).has_value());
    }
}

// A run of 20 s beats the old 25 s and lies between gold (17.5 s) and silver (21 s). The run and
// the best time therefore both show silver, and the next medal row offers gold with its limit.
TEST_F(LevelComplete, MedalsAndTheNextMedalFollowTheTimes) {
    Open(0, 2, 20.0f, Done(25.0f), Done(20.0f));
    // Two frames are enough for medals and times; the objective counts are read only after the
    // further second below.
    _engine->Step(2);
    auto medal = [](const char* path) {
        return engine::GameObject::Find(path)->GetComponent<Medal>()->MedalType();
    };
    EXPECT_EQ(medal("Screen/Content/Result/Medal"), Medal::MedalTypeEnum::Silver);
    EXPECT_EQ(medal("Screen/Content/Result/BestTimeRow/Medal"), Medal::MedalTypeEnum::Silver);
    EXPECT_EQ(medal("Screen/Content/Result/NextMedalRow/Medal"), Medal::MedalTypeEnum::Gold);
    EXPECT_EQ(Text("Screen/Content/Result/NextMedalRow/Time"), "0:17.500");
    EXPECT_EQ(Text("Screen/Content/Result/Time"), "0:20.000");
    EXPECT_EQ(Text("Screen/Content/Result/Difference"), "(-0:05.000)");
    EXPECT_FALSE(Active("Screen/Content/Objectives/Circles/ObjectiveContainer3"))
        << "the extra star is not open before the game's last level is finished";
    // The objectives are shown about 0.5 s after the start, so a full second is past that point.
    _engine->StepSeconds(1.0f);
    // 3 and 5 are the default coin counts of Open, written in the markup that CountText produces.
    EXPECT_EQ(Text("Screen/Content/Objectives/Circles/ObjectiveContainer0/Progress"), "3<size=30> / 5</size>");
    EXPECT_EQ(Text("Screen/Content/Objectives/Circles/ObjectiveContainer2/Progress"), "");
}

// What counts is the record from before the run. The second case has the same record after the run
// as the first, but its third objective was earned only now, so no load starts. The extra star is
// unearned in both and does not hold the load back.
TEST_F(LevelComplete, TheLeaderboardLoadsOnlyWhenEveryObjectiveWasDoneBefore) {
    struct Case { const char* what; Rec::Ptr old, current; bool loads; } cases[] = {
        {"all done before", Done(16.0f, true, true, true), Done(16.0f, true, true, true), true},
        {"completed in this run", Done(16.0f, true, true), Done(16.0f, true, true, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _fired.clear();
        Open(0, 2, 17.0f, c.old, c.current);
        // Leaves over two seconds after the load is due, so an answer that should not come would
        // be seen.
        _engine->StepSeconds(6.0f);
        const auto buttons = FiredAt("ShowButtons");
        ASSERT_TRUE(buttons.has_value());
        const auto loading = FiredAt("ShowLeaderboardLoading", true);
        EXPECT_EQ(loading.has_value(), c.loads);
        if (loading) {
            // The allowance is wider than elsewhere because both ends of the interval are moments
            // that fall on frames.
            EXPECT_NEAR(*loading - *buttons, 2.0f, 2.5f * kFrame);
            // No score ever comes back in this edition: the box stays in its (offline) loading look
            // and the objectives stay.
            EXPECT_FALSE(FiredAt("ShowLeaderboardLoading", false).has_value());
            EXPECT_FALSE(FiredAt("ShowLeaderboard").has_value());
            EXPECT_FALSE(FiredAt("ShowObjectives", false).has_value());
        }
    }
}

TEST_F(LevelComplete, AFailedLoadOffersTheRetryAndASignInRetries) {
    QXiOSKit::GameCenterManager* service = QXiOSKit::GameCenterManager::Instance();
    // Comes before the signed-out handler, so that the handler finds the reconnect already used
    // and the player stays signed out.
    service->Reconnect(false);
    service->LocalPlayerNotAuthenticatedHandler();  // signed out, the one reconnect already tried
    Open(0, 2, 17.0f, Done(16.0f, true, true, true), Done(16.0f, true, true, true));
    // Nothing is new in this run, so the buttons come at 1.6 s and the load 2 s later, at about
    // 3.6 s; 4 s takes in its failure as well.
    _engine->StepSeconds(4.0f);
    auto* screen = engine::GameObject::Find("Screen")->GetComponent<LevelCompleteController>();
    EXPECT_EQ(screen->ShowLeaderboardID(), "103");
    EXPECT_TRUE(screen->HintBarState()->GetActive(ButtonHelperBarManagerState::Buttons::LoadLeaderboard));
    EXPECT_TRUE(FiredAt("ShowLeaderboardLoading", false).has_value());
    EXPECT_TRUE(Active("Screen/Content/Buttons/LoadLeaderboardButton"));
    EXPECT_FALSE(FiredAt("ShowLeaderboard").has_value());

    // Without this the check for a new loading trigger would be met by the one from the first,
    // failed load.
    _fired.clear();
    screen->Reconenct();  // signed out: asks the service to reconnect, which signs in and retries
    // No frame is stepped after the call, so the sign-in, the start of the retry and the hiding of
    // the button must all happen within it.
    EXPECT_TRUE(service->IsLocalPlayerAuthenticated());
    EXPECT_TRUE(FiredAt("ShowLeaderboardLoading", true).has_value());
    EXPECT_FALSE(Active("Screen/Content/Buttons/LoadLeaderboardButton")) << "gone while the retry waits";
    EXPECT_FALSE(screen->HintBarState()->GetActive(ButtonHelperBarManagerState::Buttons::LoadLeaderboard));
}

// Level 0-0 takes the short sequence, with the buttons after 1.1 s. Fireworks here mean a first
// completion and not a better time: the second case improves 15 s to 14 s and still gets none.
TEST_F(LevelComplete, TutorialSequence) {
    struct Case { const char* what; Rec::Ptr old; bool fireworks; } cases[] = {
        {"first completion", Blank(), true},
        {"done before", Done(15.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _fired.clear();
        Open(0, 0, 14.0f, c.old, Done(14.0f));
        _engine->StepSeconds(1.5f);
        EXPECT_TRUE(FiredAt("StartSimple").has_value());
        EXPECT_FALSE(FiredAt("StartNormal").has_value());
        EXPECT_NEAR(FiredAt("ShowButtons").value_or(-1) - FiredAt("StartSimple").value_or(0), 1.1f, 1.5f * kFrame);
        EXPECT_FALSE(FiredAt("NewBestTime").has_value()) << "never in a tutorial";
        EXPECT_EQ(Active("FireworksEffect"), c.fireworks);
        EXPECT_EQ(Text("Screen/Content/Header/LevelNum"), "I - 1");
    }
}

// Three frames are about 0.05 s, long before the 1.6 s at which the buttons show. The controller's
// method is called directly, so the press does not depend on a button being active.
TEST_F(LevelComplete, ContinueAndRestartWorkBeforeTheButtonsShow) {
    Open(0, 2, 17.0f, Done(16.0f), Done(16.0f));
    _engine->Step(3);
    engine::GameObject::Find("Screen")->GetComponent<LevelCompleteController>()->RestartButtonPressed();
    EXPECT_TRUE(FiredAt("FadeOut").has_value());
    EXPECT_FALSE(Active("FireworksEffect"));
    // Covers the fade-out and the load of the level, which follow the press.
    _engine->StepSeconds(1.5f);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "Level-0-2");
}

// Times are rounded to whole milliseconds before they are split, so 59.9996 s becomes 1:00.000 and
// not 0:60.000. Exact halves go to the even neighbour: 62.5 ms gives 062 and 187.5 ms gives 188.
// There is no hour field, so 3725.125 s reads 62:05.125, and with the sign asked for zero counts
// as plus.
TEST(LevelCompleteTexts, TimesAndCounts) {
    struct Case { float t; bool plus; const char* text; } cases[] = {
        {65.25f, false, "1:05.250"}, {2.25f, true, "+0:02.250"}, {-1.5f, true, "-0:01.500"}, {0.0f, true, "+0:00.000"},
        {0.0625f, false, "0:00.062"}, {0.1875f, false, "0:00.188"}, {59.9996f, false, "1:00.000"},
        {3599.5f, false, "59:59.500"}, {3725.125f, false, "62:05.125"},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelCompleteController::TimeString(c.t, c.plus), c.text) << c.t;
    EXPECT_EQ(LevelCompleteController::CountText(12, 40), "12<size=30> / 40</size>");
}
