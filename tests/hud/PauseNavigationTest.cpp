// The pause menu with a keyboard or a controller alone: Continue is selected when the menu shows,
// the arrows (or the d-pad) move between the three buttons and wrap, Return / pad A press the
// selected one, Escape / pad B continue; the menu's guard holds for all of them, and the hidden
// menu keeps no focus, so Return is a play key again.
#include <gtest/gtest.h>

#include <string>

#include "HudWorld.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Ui.h"
#include "game/hud/HUDManager.h"

using State = GameplayManager::GameStateEnum;

namespace {

constexpr int kGuardFrames = 31;  // continue answers 0.5 s (strictly more) after the menu shows

std::string SelectedName() {
    engine::GameObject* s = engine::EventSystem::currentSelectedGameObject();
    return s ? s->name : "(none)";
}

void PauseWithTheKey(HudWorld& world) {
    world.input.Tap(engine::KeyCode::Escape);
    world.Frames(1);
    ASSERT_EQ(world.State(), State::Paused);
}

}  // namespace

TEST(PauseNavigation, ContinueIsSelectedAndTheArrowsMoveAndWrap) {
    HudWorld world;
    world.Frames(10);
    PauseWithTheKey(world);
    EXPECT_EQ(SelectedName(), "ContinueButton") << "the first selection when the menu shows";
    world.Frames(kGuardFrames);

    struct Step {
        engine::KeyCode key;
        const char* expected;
    };
    const Step steps[] = {{engine::KeyCode::LeftArrow, "RestartButton"},
                          {engine::KeyCode::LeftArrow, "HomeButton"},
                          {engine::KeyCode::LeftArrow, "ContinueButton"},  // wraps to the right end
                          {engine::KeyCode::RightArrow, "HomeButton"},     // and back to the left end
                          {engine::KeyCode::UpArrow, "HomeButton"},        // the row ignores up and down
                          {engine::KeyCode::RightArrow, "RestartButton"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(engine::KeyCodeName(s.key));
        world.input.Tap(s.key);
        world.Frames(1);
        EXPECT_EQ(SelectedName(), s.expected);
    }
    world.input.TapButton(13);  // d-pad left
    world.Frames(1);
    EXPECT_EQ(SelectedName(), "HomeButton");

    // The selected button shows it: its frame is on, the others' off.
    auto frameOn = [](const char* button) {
        engine::GameObject* b = engine::GameObject::Find(std::string("Pause/PauseMenu(Clone)/Panel/Buttons/") + button);
        engine::Transform* frame = b ? b->transform().Find("Frame") : nullptr;  // inactive: not found by name
        return frame != nullptr && frame->gameObject().activeSelf();
    };
    EXPECT_TRUE(frameOn("HomeButton"));
    EXPECT_FALSE(frameOn("ContinueButton"));
    EXPECT_EQ(world.State(), State::Paused) << "moving presses nothing";
}

TEST(PauseNavigation, SubmitPressesTheSelectedButtonAndCancelContinues) {
    struct Case {
        const char* name;
        void (*act)(HudWorld&);
        State after;
    };
    const Case cases[] = {
        {"Return on Continue", [](HudWorld& w) { w.input.Tap(engine::KeyCode::Return); }, State::Resuming},
        {"pad A on Continue", [](HudWorld& w) { w.input.TapButton(0); }, State::Resuming},
        {"Escape", [](HudWorld& w) { w.input.Tap(engine::KeyCode::Escape); }, State::Resuming},
        {"pad B", [](HudWorld& w) { w.input.TapButton(1); }, State::Resuming},
        {"pad Start", [](HudWorld& w) { w.input.TapButton(7); }, State::Resuming},
        {"Return on Home",
         [](HudWorld& w) {
             w.input.Tap(engine::KeyCode::RightArrow);
             w.Frames(1);
             w.input.Tap(engine::KeyCode::Return);
         },
         State::OutTransition},
        {"pad A on Restart",
         [](HudWorld& w) {
             w.input.Tap(engine::KeyCode::LeftArrow);
             w.Frames(1);
             w.input.TapButton(0);
         },
         State::OutTransition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudWorld world;
        world.Frames(10);
        PauseWithTheKey(world);
        c.act(world);  // within the guard: ignored
        world.Frames(1);
        EXPECT_EQ(world.State(), State::Paused) << "the guard holds for keys and pads too";
        world.Frames(kGuardFrames);
        c.act(world);
        world.Frames(1);
        EXPECT_EQ(world.State(), c.after);
    }
}

TEST(PauseNavigation, TheHiddenMenuKeepsNoFocus) {
    HudWorld world;
    world.Frames(10);
    PauseWithTheKey(world);
    world.Frames(kGuardFrames);
    world.input.Tap(engine::KeyCode::Return);
    world.Frames(1);
    ASSERT_EQ(world.State(), State::Resuming);
    EXPECT_EQ(SelectedName(), "(none)");
    world.Frames(80);
    ASSERT_EQ(world.State(), State::Playing);
    // Return switches colour in play; with nothing selected it presses no button, and the
    // arrows (play keys as well) select nothing in the playing HUD.
    world.input.Tap(engine::KeyCode::Return);
    world.input.Tap(engine::KeyCode::UpArrow);
    world.Frames(2);
    EXPECT_EQ(world.State(), State::Playing);
    EXPECT_EQ(SelectedName(), "(none)");

    // A tap on the HUD's pause button (once the HUD has faded in) pauses without taking the focus.
    world.Frames(60);
    engine::GameObject* pause = engine::GameObject::Find("HUD/Content/PauseButton");
    engine::Rect r;
    ASSERT_TRUE(engine::RectTransform::ScreenRect(*pause, 1280, 720, r));
    const engine::Vector2 centre{r.x + r.width / 2, 720 - (r.y + r.height / 2)};
    world.input.Touch(1, engine::TouchPhase::Began, centre);
    world.input.Touch(1, engine::TouchPhase::Ended, centre);
    world.Frames(2);
    EXPECT_EQ(world.State(), State::Paused);
    EXPECT_EQ(SelectedName(), "ContinueButton");
}
