// Boost pickups along a run: visibility by objectives earned, the bolt's push, skating with its
// own timer per pickup (and what the character's animation makes of it), and slow motion.
#include <gtest/gtest.h>

#include <vector>

#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/GlobalEffects.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/gameplay/TimeManager.h"

namespace {

using Type = SpeedUpPickup::SpeedUpPickupTypeEnum;
// The floor box is centred half a unit below this height and is one unit thick, so its upper face
// lies exactly here; pickups and the player are placed relative to it.
constexpr float kFloorTop = 2.0f;

// Builds a trigger box one unit high, centred half a unit above the floor, so it reaches from the
// floor up to 3.0 and a running character cannot pass under it. The returned pointer does not own
// the pickup: the game removes a taken one later, so a test that runs past that point must watch
// the object through a Ref.
SpeedUpPickup* AddPickup(PlayerTestWorld& world, float x, Type type, int unlock = 0) {
    engine::GameObject* area = world.AddBox("Pickup", "Untagged", {x, kFloorTop + 0.5f}, {0.4f, 1.0f}, "Pickups", true);
    auto* pickup = area->AddComponent<SpeedUpPickup>();
    // The unlock count has to be in place before the next frame, because the pickup registers with
    // the manager at its first frame.
    pickup->Setup(type, unlock);
    return pickup;
}

// A long flat track with a pickup manager. The world is declared first, so it exists before the
// constructor body creates objects in it, and the manager is there before any pickup can register.
struct Course {
    PlayerTestWorld world;
    SpeedUpPickupManager* manager = nullptr;
    Course() {
        manager = engine::GameObject::Create("Pickups")->AddComponent<SpeedUpPickupManager>();
        // Centred at 500 and 1200 wide, the floor spans x from -100 to 1100, so a character
        // starting at 0 does not run off it in these tests.
        world.AddBox("Floor", PlayerTestWorld::kNeutral, {500.0f, kFloorTop - 0.5f}, {1200.0f, 1.0f});
    }
};

TEST(SpeedUpPickups, ShownOnceEnoughObjectivesAreEarnedWhateverTheOrder) {
    struct Case {
        int unlock;
        int earned;
        bool setBeforeRegistering;
        bool shown;
    };
    // Two unlocks against one earned stays hidden and against three is shown, in both orders; 0
    // against 0 pins the comparison as inclusive.
    for (Case c : {Case{2, 1, false, false}, Case{2, 3, false, true}, Case{2, 3, true, true}, Case{4, 3, false, false},
                   Case{0, 0, true, true}}) {
        SCOPED_TRACE(testing::Message() << "unlock " << c.unlock << ", earned " << c.earned);
        // A fresh course for each case keeps an earlier count or pickup from leaking into the next
        // one.
        Course course;
        // Set this early, the count must be remembered by the manager and applied to a pickup that
        // registers afterwards; set after the frame, it must reach one already registered.
        if (c.setBeforeRegistering) course.manager->SetNumberOfFinishedObjectives(c.earned);
        SpeedUpPickup* pickup = AddPickup(course.world, 5.0f, Type::Bolt, c.unlock);
        course.world.Frames(1);  // registers at its first frame
        if (!c.setBeforeRegistering) course.manager->SetNumberOfFinishedObjectives(c.earned);
        EXPECT_EQ(pickup->gameObject().activeSelf(), c.shown);
    }
}

TEST(SpeedUpPickups, ABoltPushesOnceAndThePickupGoesAwayLater) {
    Course course;
    // Twenty units of run-up let the character settle at top speed before it touches the bolt.
    SpeedUpPickup* bolt = AddPickup(course.world, 20.0f, Type::Bolt);
    PlayerParts& p = course.world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    int taken = 0;
    course.manager->SpeedUpWasPickedUpEvent.Add([&taken](Type) { ++taken; });
    engine::GameObject* boltObject = &bolt->gameObject();
    // The Ref turns false once the object is destroyed, which the raw pointer could not tell.
    engine::Ref<engine::GameObject> alive(boltObject);
    ASSERT_TRUE(course.world.FramesUntil([&] { return taken > 0; }, 400));
    // Read in the frame that reports the pickup, before the push has reached the body; the next
    // frame's physics step applies it.
    const float before = p.body->velocity().x;  // at the top speed of 4.5
    course.world.Frames(1);
    // One 0.02 s step adds the running force and the bolt's 4, then keeps 0.9 of the sum. Holding
    // 4.5 means the force adds 0.5 per step, as (4.5 + 0.5) * 0.9 = 4.5, so the bolt step gives
    // (4.5 + 0.5 + 4) * 0.9 = 8.1.
    EXPECT_NEAR(p.body->velocity().x, (before + PlayerFactory::kForce * 0.02f + 4.0f) * 0.9f, 1e-3f);
    course.world.Frames(60);
    EXPECT_EQ(taken, 1);
    // 61 frames of 0.02 s have passed, about 1.2 s, so the object must still exist; 30 more bring
    // it to about 1.8 s, past the removal.
    EXPECT_TRUE(alive);
    course.world.Frames(30);  // 1.5 s after the pickup
    EXPECT_FALSE(alive);
}

// The shared pickup burst: one particle where the pickup was, once, with the pickup's own look.
TEST(SpeedUpPickups, ATakenPickupEmitsOneBurstParticleOnTheSharedSystem) {
    Course course;
    engine::GameObject* effects = engine::GameObject::Create("Effects");
    auto* burst = effects->AddComponent<engine::ParticleSystem>();
    // The shared system must be assigned before the character reaches the pickup, since the burst
    // is emitted there and not on a system of the pickup's own.
    effects->AddComponent<GlobalEffects>()->SetCirclePS(burst);
    SpeedUpPickup* bolt = AddPickup(course.world, 6.0f, Type::Bolt);
    PlayerParts& p = course.world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    ASSERT_TRUE(course.world.FramesUntil([&] { return bolt->PickedUp(); }, 400));
    // An assertion that stops the test, because the particle at index 0 is read next.
    ASSERT_EQ(burst->emittedCount(), 1);
    const engine::ParticleSystem::Particle& particle = burst->particle(0);
    EXPECT_NEAR(particle.position.x, 6.0f, 1e-4f);
    EXPECT_NEAR(particle.position.y, kFloorTop + 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(particle.startSize, SpeedUpPickup::kBurstStartSize);
    EXPECT_FLOAT_EQ(particle.startLifetime, SpeedUpPickup::kBurstStartLifetime);
    EXPECT_NEAR(particle.startColor.a, 150.0f / 255.0f, 1e-6f);
    course.world.Frames(20);  // the character runs on through the trigger: no second burst
    EXPECT_EQ(burst->emittedCount(), 1);
    // Shows that the character really moved past the pickup's centre, so the unchanged count is
    // not just the result of it standing still.
    EXPECT_GT(p.body->position().x, 6.0f);
}

// Two skates 2 s apart: skating ends 3 s after the first, and the finish is reported twice.
TEST(SpeedUpPickups, EverySkateRunsItsOwnTimer) {
    Course course;
    PlayerParts& p = course.world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    std::vector<float> starts;
    std::vector<float> finishes;
    p.speedUpPickupPlayerBoost->SkatingDidStartEvent.Add([&] { starts.push_back(engine::Time::time()); });
    p.speedUpPickupPlayerBoost->SkatingDidFinishEvent.Add([&] { finishes.push_back(engine::Time::time()); });
    course.world.Frames(2);

    // Calling the boost directly, without a pickup on the track, fixes the gap between the two
    // skates at exactly 100 frames. The checks below run before another frame, so the state must
    // change within the call itself.
    p.speedUpPickupPlayerBoost->OnSpeedUpWasPickedUp(Type::Skate);
    EXPECT_TRUE(p.speedUpPickupPlayerBoost->Skating());
    EXPECT_TRUE(p.movement->UseSkateFriction());
    EXPECT_TRUE(p.skateboard->activeSelf());
    EXPECT_TRUE(p.animator->IsTriggerSet("SwitchToSkating"));
    course.world.Frames(100);
    p.speedUpPickupPlayerBoost->OnSpeedUpWasPickedUp(Type::Skate);
    ASSERT_TRUE(course.world.FramesUntil([&] { return !finishes.empty(); }, 400));
    // The second skate still has about 2 s left here, yet the first timer to end switches
    // everything back; a later skate does not extend an earlier one.
    EXPECT_FALSE(p.speedUpPickupPlayerBoost->Skating());
    EXPECT_FALSE(p.movement->UseSkateFriction());
    EXPECT_FALSE(p.skateboard->activeSelf());
    EXPECT_TRUE(p.animator->IsTriggerSet("SwitchToRunning"));
    // One 0.02 s frame of slack, plus a little for rounding, since a timer can only end on a
    // frame.
    EXPECT_NEAR(finishes[0] - starts[0], 3.0f, 0.021f);
    // The second timer keeps running after skating has stopped and reports its own finish, about 5
    // s after the first start.
    ASSERT_TRUE(course.world.FramesUntil([&] { return finishes.size() == 2; }, 400));
    EXPECT_NEAR(finishes[1] - starts[1], 3.0f, 0.021f);
    EXPECT_EQ(starts.size(), 2u);
}

TEST(SpeedUpPickups, SlowTimeEasesToHalfSpeedForTwentySecondsOfGameTime) {
    Course course;
    AddPickup(course.world, 3.0f, Type::SlowTime);
    PlayerParts& p = course.world.SpawnPlayer({0.0f, kFloorTop + 0.01f, 0.0f});
    int started = 0;
    int finished = 0;
    p.speedUpPickupPlayerBoost->SlowMotionDidStartEvent.Add([&] { ++started; });
    p.speedUpPickupPlayerBoost->SlowMotionDidFinishEvent.Add([&] { ++finished; });
    ASSERT_TRUE(course.world.FramesUntil([&] { return started > 0; }, 300));
    // Game time, which advances at half rate once slowed, so the 20 s measured below take roughly
    // 40 real seconds.
    const float startTime = engine::Time::time();
    EXPECT_TRUE(p.speedUpPickupPlayerBoost->SlowMotion());
    course.world.engine.Step(60);  // a real second: eased down at 1.5 per second
    // Easing from 1 to 0.5 at 1.5 per second takes a third of a second, about 20 of the 60 frames.
    // The comparison can be exact because the tween ends on its target.
    EXPECT_EQ(course.world.timeManager->GameTimeScale(), 0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    while (finished == 0 && engine::Time::time() - startTime < 25.0f) course.world.engine.Step(1);
    // The loop above gives up after 25 s of game time, so a finish that never comes fails here
    // instead of hanging the test.
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(engine::Time::time() - startTime, 20.0f, 0.05f);
    EXPECT_FALSE(p.speedUpPickupPlayerBoost->SlowMotion());
    // The way back to 1 also takes a third of a second, so one real second is ample.
    course.world.engine.Step(60);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
