// The HUD, the pause screen and the start effect allocate nothing per frame: while playing (the
// clock refreshed every other frame, the start effect opening, a boost bar running), while paused
// and during the resume countdown. Counts calls of the global operator new in this test program
// over whole frames of the shipped game scene.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "HudWorld.h"
#include "engine/base/Object.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseMenuManager.h"

using testsupport::g_allocations;

namespace {

long AllocationsOver(HudWorld& world, int frames) {
    const long before = g_allocations.load();
    world.Frames(frames);
    return g_allocations.load() - before;
}

}  // namespace

TEST(HudAllocations, NoneInSteadyFramesOfPlayPauseAndCountdown) {
    HudWorld world;
    auto* boost = engine::Object::FindObjectOfType<SpeedUpPickupPlayerBoost>();
    ASSERT_NE(boost, nullptr);
    world.Frames(2);
    boost->OnSpeedUpWasPickedUp(SpeedUpPickup::SpeedUpPickupTypeEnum::Skate);  // the skate bar runs
    world.Frames(2);
    EXPECT_EQ(AllocationsOver(world, 40), 0) << "playing: clock, start effect, boost bar";

    const long beforePause = g_allocations.load();
    world.Hud()->PauseButtonWasPressed();  // makes the menu: allocates, which shows the count is live
    EXPECT_GT(g_allocations.load() - beforePause, 0);
    // Past the camera's move (0.6 s): the first sequence to end in a run grows the engine's list
    // of free sequence slots once, which is not a per-frame cost.
    world.Frames(40);
    EXPECT_EQ(AllocationsOver(world, 120), 0) << "paused";

    world.Menu()->ContinueButtonPressed();
    world.Frames(1);
    EXPECT_EQ(AllocationsOver(world, 60), 0) << "resume countdown";
}
