// Tutorials: the region row (edges, overlaps), the shipped game scene's tutorial HUD driven by a
// fixture level with regions (tests/fixtures/hud/tutorial.tmj: TapToJump 5..8 with text, a gap,
// TapToSwitch 9..15 with text, HoldToJump 13..18 without text overlapping it; all at time scale
// 0.5), the control pictures and their mirror for flipped controls, and the pause hiding the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameDataManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/IntroTutorial.h"
#include "game/gameplay/LevelDescription.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/RangeRegionManager.h"
#include "game/gameplay/TextTutorialRegion.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TutorialHUDManager.h"
#include "game/hud/HUDFadeText.h"
#include "game/hud/HUDManager.h"
#include "game/input/GeneralInput.h"
#include "game/localization/LocalizationManager.h"
#include "support/TempFolder.h"

namespace {

// Regions as children of one manager, in the order given: {x, width}.
struct RegionRow {
    // The engine is the first member, so it is up before the constructor body creates any object.
    // The raw pointers below do not own what they point to.
    engine::HeadlessEngine engine;
    RangeRegionManager* manager = nullptr;
    std::vector<TutorialRegion*> regions;

    explicit RegionRow(std::vector<std::pair<float, float>> spans) {
        engine::GameObject* root = engine::GameObject::Create("Regions");
        // The root stays inactive while the row is built and is switched on last, so the manager
        // becomes active only when each region already has its parent, place and width.
        root->SetActive(false);
        for (auto [x, width] : spans) {
            engine::GameObject* child = engine::GameObject::Create("Region");
            child->transform().SetParent(&root->transform(), false);
            child->transform().SetPosition(engine::Vector3(x, 0, 0));
            auto* region = child->AddComponent<TutorialRegion>();
            region->_width = width;
            regions.push_back(region);
        }
        engine::GameObject::Create("NotARegion")->transform().SetParent(&root->transform(), false);
        manager = root->AddComponent<RangeRegionManager>();
        root->SetActive(true);
    }
};

// One probe of the row: a position and the index of the region expected there. With the row below,
// x = 10.5 lies in 10..11 and expects index 2.
struct RegionCase {
    const char* name;
    float x;
    int region;  // index into the row, -1 for none
};

} // namespace

// A region covers the open interval from x to x + width, and the order of the children decides
// between overlapping ones. At 5.0 the first region (2 + 3 = 5) has just ended while the second
// (4..8) is already around the point, so the answer changes from 0 to 1 there.
TEST(RangeRegionManager, FindsTheFirstRegionStrictlyAroundThePosition) {
    // [0] 2..5, [1] 4..8 overlapping it, [2] 10..11 after a gap.
    RegionRow row({{2, 3}, {4, 4}, {10, 1}});
    ASSERT_EQ(row.manager->regionCount(), 3);  // the child without a region is skipped
    const RegionCase cases[] = {
        {"left edge is outside", 2.0f, -1}, {"just inside", 2.001f, 0}, {"overlap: earlier child wins", 4.5f, 0},
        {"right edge of the first", 5.0f, 1}, {"second alone", 7.9f, 1}, {"right edge is outside", 8.0f, -1},
        {"gap", 9.0f, -1}, {"third", 10.5f, 2}, {"before all", -3.0f, -1},
    };
    for (const RegionCase& c : cases) {
        TutorialRegion* found = row.manager->RangeRegionForPosition(c.x);
        // The index -1 is turned into nullptr before it could be used as a subscript; the cast to
        // size_t is reached only for indexes from 0 up.
        EXPECT_EQ(found, c.region < 0 ? nullptr : row.regions[static_cast<size_t>(c.region)]) << c.name;
    }
}

TEST(TextTutorialRegion, LocalizedTextReplacesTheColourNames) {
    engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
    QXLocalization::LocalizationManager::Reset();
    engine::HeadlessEngine engine;
    auto* region = engine::GameObject::Create("Region")->AddComponent<TextTutorialRegion>();
    EXPECT_EQ(region->LocalizedText(), "");  // no key: no text, nothing looked up
    region->_key = "Tutorial.TapToSwitch";
    // The key is assigned after the component was created, so the text has to be refreshed by hand
    // before it is read again.
    region->RefreshLocalizedText();
    const std::string text = region->LocalizedText();
    // Only the placeholder and the colour tag are checked, not the sentence, so the wording can be
    // edited freely as long as the tag keeps this colour.
    EXPECT_EQ(text.find("#COLOR"), std::string::npos) << text;
    EXPECT_NE(text.find("<color=#FF3390>"), std::string::npos) << text;
}

// Flipping swaps the side and keeps the gesture: a tap stays a tap and a hold stays a hold.
// RightAndLeft swaps its order, and Idle names no side, so it is the same both ways. The names are
// C strings, hence STREQ, which compares the characters and not the pointers.
TEST(TutorialHUDManager, PicturesMirrorWithFlippedControls) {
    struct Case {
        const char* trigger;
        const char* plain;
        const char* flipped;
    };
    const Case cases[] = {{"RightTap", "RightTap", "LeftTap"}, {"LeftTap", "LeftTap", "RightTap"},
                          {"RightHold", "RightHold", "LeftHold"}, {"RightAndLeft", "RightAndLeft", "LeftAndRight"},
                          {"Idle", "Idle", "Idle"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(TutorialHUDManager::TriggerFor(c.trigger, false), c.plain) << c.trigger;
        EXPECT_STREQ(TutorialHUDManager::TriggerFor(c.trigger, true), c.flipped) << c.trigger;
    }
}

namespace {

// Kept at namespace scope so that the plain function below can read it without a capture. The
// fixture's destructor removes the source but leaves this flag alone, so a test that sets it must
// also put it back to false.
bool gFlipped = false;
bool ReadFlipped() { return gFlipped; }

// The shipped game scene with the fixture level played as the first tutorial (LevelT-0-0).
class TutorialWorld {
public:
    // The order matters: the data path and the content root are set first, the scene sources and
    // physics come next, and the level file is registered before LoadScene asks for that name. The
    // single step at the end gives the loaded scene its first frame before a test looks at it.
    TutorialWorld() {
        EXPECT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
        engine::Resources::SetRoot(DICHROMA_CONTENT_DIR);
        engine::Resources::UnloadAll();
        QXLocalization::LocalizationManager::Reset();
        engine::SceneDocument::Install();
        LevelSceneSource::Install();
        std::string error;
        EXPECT_TRUE(engine::PhysicsSystem::Start(std::string(DICHROMA_CONTENT_DIR) + "/project.json", &error)) << error;
        LevelSceneSource::SetLevelFile("LevelT-0-0", std::string(DICHROMA_TEST_FIXTURES) + "/hud/tutorial.tmj");
        MainGameSetup::Setup(0, 0);
        EXPECT_TRUE(engine::SceneManager::LoadScene("LevelT-0-0")) << LevelSceneSource::LastError();
        engine.Step(1);
    }
    // Undoes settings that are static and would otherwise reach the next test in the same process.
    // The body runs before the members are destroyed, so the data path is reset while the
    // temporary folder still exists. The flip source is cleared for the test that installs one
    // before building the world.
    ~TutorialWorld() {
        LevelSceneSource::ClearLevelFiles();
        engine::Platform::ResetPersistentDataPath();
        GeneralInput::SetFlipControlsSource(nullptr);
    }

    float PlayerX() const { return MainGameParts::Instance()->PlayerController()->transform().position().x; }
    // Runs until the player is past x, then a little longer for the region check (0.1 s) and
    // the text's fade (2/3 s).
    void RunPast(float x, int settleFrames = 60) {
        // The 3000 steps bound the loop if the player stops advancing; the caller's checks then
        // fail instead of the test hanging. At 60 frames a second the default 60 settling frames
        // are 1 s, more than 0.1 s + 2/3 s.
        for (int i = 0; i < 3000 && PlayerX() <= x; ++i) engine.Step(1);
        engine.Step(settleFrames);
    }
    TutorialHUDManager& Hud() const { return *TutorialHUDManager::Instance(); }
    std::string Text() const {
        return Hud()._tutorialFadeText->_text->text;
    }
    float TimeScale() const { return TimeManager::Instance()->GameTimeScale(); }
    IntroTutorial* Tutorial() const { return engine::Object::FindObjectOfType<IntroTutorial>(); }

    // Members are destroyed in reverse order, input first and the folder last, so the folder
    // outlives the engine.
    TempFolder folder;
    engine::HeadlessEngine engine;
    engine::ScriptedInput input;
};

} // namespace

// One run through the fixture from left to right. The player only gets further along, so the
// positions given to RunPast must rise, and each block relies on the state the one before it left.
TEST(IntroTutorial, RegionsSlowTheGameShowTheTextAndThePicture) {
    TutorialWorld world;
    ASSERT_NE(world.Tutorial(), nullptr);  // a map with regions gets the intro tutorial
    ASSERT_NE(TutorialHUDManager::Instance(), nullptr);
    EXPECT_EQ(world.Text(), "");

    world.RunPast(5.3f, 30);
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "RightTap");
    EXPECT_NEAR(world.TimeScale(), 0.5f, 0.01f);
    EXPECT_NE(world.Text().find("<color=#D49911>"), std::string::npos) << world.Text();
    EXPECT_EQ(world.Tutorial()->LastRegion()->_ID, "TapToJump");

    // Into the gap 8..9: normal speed, no text, the idle picture.
    world.RunPast(8.2f, 0);
    // 8 frames are about 0.13 s, just enough for the 0.1 s region check. The gap is only one unit
    // wide, so if the player has already reached 9 the next region may have been picked up, and
    // the checks for the gap are skipped.
    world.engine.Step(8);
    if (world.PlayerX() < 9.0f) {
        EXPECT_EQ(world.Tutorial()->LastRegion(), nullptr);
        EXPECT_EQ(world.Hud().lastControlsTrigger(), "Idle");
    }
    world.RunPast(9.3f, 24);
    EXPECT_EQ(world.Tutorial()->LastRegion()->_ID, "TapToSwitch");
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "LeftTap");
    EXPECT_TRUE(world.Tutorial()->InsideTapToSwitchRegion());
    EXPECT_NEAR(world.TimeScale(), 0.5f, 0.01f);

    // The switch ends the lesson although the player is still inside.
    world.input.Tap(engine::KeyCode::LeftArrow);
    // 40 frames are 2/3 s, the length of the text's fade, and the check below makes sure the
    // player has not run out of the region meanwhile.
    world.engine.Step(40);
    EXPECT_LT(world.PlayerX(), 14.5f);
    // LastRegion follows the position and not the lesson: it still names the switch region while
    // speed, text and picture are already back to normal.
    EXPECT_EQ(world.Tutorial()->LastRegion()->_ID, "TapToSwitch");
    EXPECT_NEAR(world.TimeScale(), 1.0f, 0.01f);
    EXPECT_EQ(world.Text(), "");
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "Idle");

    // Over the overlap (13..15) the switch region still wins, and nothing changes again; past it,
    // the hold region.
    world.RunPast(14.0f, 0);
    EXPECT_EQ(world.Tutorial()->LastRegion()->_ID, "TapToSwitch");
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "Idle");
    EXPECT_NEAR(world.TimeScale(), 1.0f, 0.01f);
    // 12 frames are 0.2 s, enough for the region check but shorter than the text's fade, so only
    // the region and the picture are checked here.
    world.RunPast(15.3f, 12);
    EXPECT_EQ(world.Tutorial()->LastRegion()->_ID, "HoldToJump");
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "RightHold");
    EXPECT_FALSE(world.Tutorial()->InsideTapToSwitchRegion());

    world.RunPast(18.3f, 40);  // out of every region
    EXPECT_NEAR(world.TimeScale(), 1.0f, 0.01f);
    EXPECT_EQ(world.Text(), "");
}

TEST(IntroTutorial, FlippedControlsPointTheJumpPictureLeft) {
    gFlipped = true;
    // The flag and its source are in place before the world is built, so the scene sees flipped
    // controls from its first frame.
    GeneralInput::SetFlipControlsSource(&ReadFlipped);
    TutorialWorld world;
    world.RunPast(5.3f, 12);
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "LeftTap");
    world.RunPast(9.3f, 12);
    EXPECT_EQ(world.Hud().lastControlsTrigger(), "RightTap");  // the switch control, on the right
    // The EXPECT checks above do not leave the test when they fail, so this reset is reached in
    // either case.
    gFlipped = false;
}

TEST(IntroTutorial, PauseHidesThePanelAndResumingShowsIt) {
    TutorialWorld world;
    engine::Animator* panel = world.Hud()._animator.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetBool(TutorialHUDManager::kShowParameter));
    CoreManagers* core = CoreManagers::Instance();
    auto* hud = dynamic_cast<HUDManager*>(core->HUDManager());
    hud->PauseButtonWasPressed();
    world.engine.Step(1);
    EXPECT_FALSE(panel->GetBool(TutorialHUDManager::kShowParameter));
    // 40 frames outlast the menu's 0.5 s guard (30 frames), so the Escape that follows is
    // accepted. The 80 frames after it cover the 72 of the countdown.
    world.engine.Step(40);
    world.input.Tap(engine::KeyCode::Escape);  // continue
    world.engine.Step(80);                     // the 1.2 s countdown
    EXPECT_TRUE(panel->GetBool(TutorialHUDManager::kShowParameter));
}

TEST(LevelDescription, TutorialRegionObjectsAndTheirErrors) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(std::string(DICHROMA_TEST_FIXTURES) + "/hud/tutorial.tmj", level, error)) << error;
    // An ASSERT, because the elements 0 and 2 are read below and a shorter list would be indexed
    // out of range.
    ASSERT_EQ(level.tutorialRegions.size(), 3u);
    EXPECT_EQ(level.tutorial, LevelDescription::TutorialEnum::IntroTutorial);
    const LevelDescription::TutorialRegion& first = level.tutorialRegions[0];
    EXPECT_EQ(first.ID, "TapToJump");
    EXPECT_FLOAT_EQ(first.x, 5.0f);
    EXPECT_FLOAT_EQ(first.width, 3.0f);
    EXPECT_FLOAT_EQ(first.timeScale, 0.5f);
    EXPECT_EQ(first.key, "Tutorial.TapToJump");
    // A region without text loads with an empty key and is no error.
    EXPECT_EQ(level.tutorialRegions[2].key, "");
}

TEST(IntroTutorial, ThePictureAnimatesTheControlToUse) {
    TutorialWorld world;
    engine::Animator* picture = world.Hud().ActiveControls();
    ASSERT_NE(picture, nullptr);
    // A missing object is reported here and yields -1. The report is needed: std::max(0, -1) keeps
    // 0, so the check that the switch key stays dark would not notice a wrong path by itself.
    auto alpha = [](const char* path) {
        engine::GameObject* found = engine::GameObject::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->GetComponent<engine::UIImage>()->color.a : -1.0f;
    };
    world.RunPast(5.3f, 6);
    float jump = 0.0f, other = 0.0f;
    // The highest alpha over 45 frames is kept because the key's light comes and goes; a single
    // sample could fall in a dark moment.
    for (int i = 0; i < 45; ++i) {  // inside TapToJump (5..8) all along
        world.engine.Step(1);
        jump = std::max(jump, alpha("TutorialHUD/Panel/Controls/Keyboard/Right/Press"));
        other = std::max(other, alpha("TutorialHUD/Panel/Controls/Keyboard/Left/Press"));
    }
    EXPECT_TRUE(picture->GetCurrentAnimatorStateInfo(0).IsName("RightTap"));
    EXPECT_GT(jump, 0.8f) << "the jump key lights up";
    EXPECT_EQ(other, 0.0f) << "the switch key stays dark";
}
