// The level run publishes the controller hint bar's buttons on its state changes: none (and no
// background) while playing or resuming, Back and Select while paused.
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseMenuManager.h"
#include "game/input/ButtonHelperBarManagerState.h"

TEST(HintBar, TheRunOffersBackAndSelectOnlyWhilePaused) {
    using Buttons = ButtonHelperBarManagerState::Buttons;
    HudWorld world;
    ButtonHelperBarManagerState& bar = *ButtonHelperBarManagerState::Shared();
    int published = 0;
    const auto token = bar.UpdateStateHandler.Add([&published] { ++published; });
    auto offered = [&bar](Buttons b) { return bar.GetActive(b); };
    ASSERT_EQ(world.State(), GameplayManager::GameStateEnum::Playing);
    EXPECT_TRUE(offered(Buttons::HideBG));
    EXPECT_FALSE(offered(Buttons::Back));

    world.Hud()->PauseButtonWasPressed();
    world.Frames(1);
    ASSERT_EQ(world.State(), GameplayManager::GameStateEnum::Paused);
    EXPECT_TRUE(offered(Buttons::Back));
    EXPECT_TRUE(offered(Buttons::Select));
    EXPECT_FALSE(offered(Buttons::HideBG));
    EXPECT_GT(published, 0);

    world.Frames(40);
    world.Menu()->ContinueButtonPressed();
    world.Frames(1);
    ASSERT_EQ(world.State(), GameplayManager::GameStateEnum::Resuming);
    EXPECT_FALSE(offered(Buttons::Back));
    EXPECT_TRUE(offered(Buttons::HideBG));
    bar.UpdateStateHandler.Remove(token);
}
