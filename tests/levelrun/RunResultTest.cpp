// What a finished run records (objectives, tutorial rules, the score) and which pickups a run
// shows from the stored record and the level's switches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "LevelRunWorld.h"
#include "engine/base/GameObject.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/ExtraStar.h"
#include "game/gameplay/LevelRunSetPieces.h"
#include "game/input/GameControlsManager.h"
#include "game/menus/LevelCompleteSetup.h"

using Objective = LevelDynamicData::ObjectiveEnum;

namespace {

// Both tests call this before Open, since the record has to be in place when the run starts and
// decides which pickups to show.
void Store(LevelRunWorld& world, int w, int l, const LevelDynamicData& record) {
    world.Data().SetLevelDynamicDataForCurrentPlayer(w, l, std::make_shared<const LevelDynamicData>(record));
}

// Stops at the smaller of the two numbers, so picked = 0 looks nothing up. Find skips inactive
// objects, so asking for a hidden pickup fails the assertion; that ends this helper but not the
// calling test. Checking for both components lets one helper serve coins and crystals.
void PickAll(const char* prefix, int count, int picked) {
    for (int i = 0; i < count && i < picked; ++i) {
        engine::GameObject* go = engine::GameObject::Find(prefix + std::to_string(i));
        ASSERT_NE(go, nullptr) << prefix << i;
        if (Coin* coin = go->GetComponent<Coin>()) coin->PickUp();
        if (Crystal* crystal = go->GetComponent<Crystal>()) crystal->PickUp();
    }
}

// The first part describes the level, the stored record and what the player does; the last five
// flags are what this run should earn by itself. Objectives that were already stored are added in
// the test, not in the table.
struct FinishCase {
    const char* name;
    int level;  // world 0: level 0 is a tutorial
    bool managers;
    int coins, pickedCoins, crystals, pickedCrystals;
    bool starPicked;
    // The stored record was finished with both objectives: its coins and crystals are hidden,
    // so none can be picked (0 of N).
    bool storedMetCoinsAndCrystals;
    // Whether the colour switch button is pressed once during the run.
    bool switchUsed;
    // expected
    bool coinsObjective, crystalsObjective, noSwitchObjective, starObjective, scoreReported;
};

// An empty level counts as complete, 0 of 0, but only if its managers exist. The no-switch
// objective is expected only where coins and crystals were already on record: AllPicked never
// switches and still expects false. OneCoinMissed picks 1 of 2 coins, losing that objective while
// keeping the crystal and star ones. The tutorial row picks everything, yet expects just the star
// and no reported score.
const FinishCase kFinishCases[] = {
    {"AllPicked", 1, true, 2, 2, 1, 1, false, false, false, true, true, false, false, true},
    {"NoneToPickCountsAsAll", 1, true, 0, 0, 0, 0, false, false, false, true, true, false, false, true},
    {"NoManagersNoObjectives", 1, false, 0, 0, 0, 0, false, false, false, false, false, false, false, true},
    {"OneCoinMissed", 1, true, 2, 1, 1, 1, true, false, false, false, true, false, true, true},
    {"HiddenCoinsKeepTheirObjectiveAndAllowNoSwitch", 1, true, 1, 0, 1, 0, false, true, false, false, false, true, false, true},
    {"SwitchingLosesNoSwitch", 1, true, 1, 0, 1, 0, false, true, true, false, false, false, false, true},
    {"TutorialKeepsOnlyTheStar", 0, true, 2, 2, 1, 1, true, false, false, false, false, false, true, false},
};

class RunResult : public ::testing::TestWithParam<FinishCase> {};

}  // namespace

// Pickups lie at negative x, behind the start at 0, so the running player does not collect them
// and the counts depend on the explicit PickUp calls alone.
TEST_P(RunResult, FinishedLevelRecordsTheObjectivesItEarned) {
    const FinishCase& c = GetParam();
    LevelRunWorld world;
    world.layout.coinManager = world.layout.crystalManager = world.layout.extraStarManager = c.managers;
    for (int i = 0; i < c.coins; ++i) world.layout.coinXs.push_back(-20.0f - i);  // out of the run's way
    for (int i = 0; i < c.crystals; ++i) world.layout.crystalXs.push_back(-30.0f - i);
    world.layout.extraStar = c.managers;
    world.layout.extraStarX = -40.0f;
    // Without this switch the star would be hidden, as the game's last level is not finished in
    // these cases, and Find could not return it.
    world.layout.unlockExtraStar = true;
    // Coins and crystals are stored as met, the other two objectives as not met, so the run can
    // still add the no-switch one.
    if (c.storedMetCoinsAndCrystals) Store(world, 0, c.level, LevelDynamicData(true, 1.0f, true, true, false, false, 50.0f));
    world.Open(0, c.level);
    // Has to follow Open, because the pickups exist only once the level scene is built.
    PickAll("Coin", c.coins, c.pickedCoins);
    PickAll("Crystal", c.crystals, c.pickedCrystals);
    if (c.starPicked) engine::GameObject::Find("ExtraStar")->GetComponent<ExtraStar>()->PickUp();
    if (c.switchUsed) {
        // Raises the same event a button press would, then gives the run one frame to react before
        // the result is saved.
        GameControlsManager::Instance()->SwitchButtonWasPressedEvent.Raise();
        world.Frames(1);
    }
    // Twenty steps of 0.02 s give 0.4 s of play. The result is then saved by a direct call, so the
    // player need not reach the finish at x = 12.
    world.Frames(20);

    world.Run()->SaveFinishedLevel();

    LevelDynamicData::Ptr record = world.Data().LevelDynamicDataForCurrentPlayer(0, c.level);
    EXPECT_TRUE(record->IsFinished());
    EXPECT_FLOAT_EQ(record->Progress(), 1.0f);
    // The stored objectives are kept once earned, so compare with what the run added to them.
    EXPECT_EQ(record->Objective(Objective::Coins), c.coinsObjective || c.storedMetCoinsAndCrystals);
    EXPECT_EQ(record->Objective(Objective::Crystals), c.crystalsObjective || c.storedMetCoinsAndCrystals);
    EXPECT_EQ(record->Objective(Objective::NoColorSwitch), c.noSwitchObjective);
    EXPECT_EQ(record->Objective(Objective::ExtraStar), c.starObjective);
    // The exact count also catches a score that is reported twice.
    EXPECT_EQ(world.scores->scores.size(), c.scoreReported ? 1u : 0u);
    // Hidden pickups still count towards the totals: the HiddenCoins row expects 0 picked of 1.
    // Without managers both numbers are 0.
    EXPECT_EQ(LevelCompleteSetup::PickedCoinsCount(), c.managers ? c.pickedCoins : 0);
    EXPECT_EQ(LevelCompleteSetup::TotalCoins(), c.managers ? c.coins : 0);
    EXPECT_EQ(LevelCompleteSetup::PickedCrystalsCount(), c.managers ? c.pickedCrystals : 0);
    EXPECT_EQ(LevelCompleteSetup::TotalCrystals(), c.managers ? c.crystals : 0);
    EXPECT_EQ(LevelCompleteSetup::ExtraStarPicked(), c.starPicked);
}

// Row names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, RunResult, ::testing::ValuesIn(kFinishCases),
                         [](const ::testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });

TEST(RunScore, TimeBecomesWholeMillisecondsWithHalvesToEven) {
    struct Case {
        float time;
        int32_t score;
    };
    const Case cases[] = {
        {0.0f, 0},          {0.0625f, 62},   {0.1875f, 188},  {0.3125f, 312},      {0.4375f, 438},
        {-0.0625f, -62},    {12.3456f, 12346}, {61.0f, 61000}, {1.0e7f, std::numeric_limits<int32_t>::max()},
        {std::nanf(""), std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(GameplayManager::ScoreForTime(c.time), c.score) << c.time;
}

namespace {

// Counts what the run asks of the level's set pieces at its start.
class RecordingSetPieces : public LevelRunSetPieces {
public:
    // Starts at -1 so that never being called differs from being called with 0.
    int finishedObjectives = -1;
    // A count and not a flag, so a repeated unlock fails the test as well.
    int unlocks = 0;
    void SetNumberOfFinishedObjectives(int n) override { finishedObjectives = n; }
    void UnlockAllPlatforms() override { ++unlocks; }
};

// The first seven flags set up the stored records and the level's switches; the rest is what the
// run should show and pass to the set pieces.
struct VisibilityCase {
    const char* name;
    bool coinsEarned, crystalsEarned, starEarned, lastLevelFinished, hideAll, unlockStar, showAllBoosts;
    bool coinVisible, crystalVisible, starVisible;
    int boostObjectives;
    bool platformsUnlocked;
};

// The boost count equals the coin, crystal and star objectives on record, or 3 when showAllBoosts
// is set: crystals alone give 1, while the last row gives 3 with nothing earned. Platforms unlock
// only in the row that has all three objectives and the last level finished; the last level alone
// is not enough. UnlockStar overrides both hideAll and an unfinished game.
const VisibilityCase kVisibilityCases[] = {
    {"NothingEarned", false, false, false, false, false, false, false, true, true, false, 0, false},
    {"CoinsEarnedHidesCoins", true, false, false, false, false, false, false, false, true, false, 1, false},
    {"StarShownOnceTheGameIsFinished", false, true, false, true, false, false, false, true, false, true, 1, false},
    {"EarnedStarStaysHidden", true, true, true, true, false, false, false, false, false, false, 3, true},
    {"HideAllHidesEverything", false, false, false, true, true, false, false, false, false, false, 0, false},
    {"UnlockStarWinsOverHideAll", false, false, false, false, true, true, true, false, false, true, 3, false},
};

class PickupVisibility : public ::testing::TestWithParam<VisibilityCase> {};

}  // namespace

TEST_P(PickupVisibility, RunStartHidesWhatWasAlreadyEarned) {
    const VisibilityCase& c = GetParam();
    LevelRunWorld world;
    world.layout.coinXs = {-20.0f};
    world.layout.crystalXs = {-25.0f};
    world.layout.extraStar = true;
    world.layout.extraStarX = -30.0f;
    world.layout.hideAllObjectivePickups = c.hideAll;
    world.layout.unlockExtraStar = c.unlockStar;
    world.layout.showAllSpeedUpPickups = c.showAllBoosts;
    // Created before Open and kept across the scene load, so the recorder is already there when
    // the run starts and the pointer remains valid for the checks below.
    auto* pieces = engine::GameObject::Create("SetPieces")->AddComponent<RecordingSetPieces>();
    engine::Object::DontDestroyOnLoad(pieces);
    // The level counts as finished as soon as one objective is earned. With none, an unfinished
    // record is stored, so NothingEarned covers a level that was tried but not completed.
    Store(world, 0, 1, LevelDynamicData(c.coinsEarned || c.crystalsEarned || c.starEarned, 1.0f, c.coinsEarned,
                                        c.crystalsEarned, false, c.starEarned, 40.0f));
    // World 1, level 0 is the last level of the fixture data, so finishing it stands for finishing
    // the game.
    if (c.lastLevelFinished) Store(world, 1, 0, LevelDynamicData(true, 1.0f, false, false, false, false, 40.0f));
    world.Open(0, 1);

    // Find sees active objects only.
    EXPECT_EQ(engine::GameObject::Find("Coin0") != nullptr, c.coinVisible);
    EXPECT_EQ(engine::GameObject::Find("Crystal0") != nullptr, c.crystalVisible);
    EXPECT_EQ(engine::GameObject::Find("ExtraStar") != nullptr, c.starVisible);
    EXPECT_EQ(pieces->finishedObjectives, c.boostObjectives);
    // Compares with exactly one call or none.
    EXPECT_EQ(pieces->unlocks, c.platformsUnlocked ? 1 : 0);
}

// Each row runs as its own test with a new world, so records stored for one case do not reach the
// next.
INSTANTIATE_TEST_SUITE_P(Cases, PickupVisibility, ::testing::ValuesIn(kVisibilityCases),
                         [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });
