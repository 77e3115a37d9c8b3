// Level set pieces on their own: locked platforms and their manager, falling platforms, the body
// movers' poses against the player's position and the clock, and the scenery movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/BodySinMove.h"
#include "game/gameplay/BodySinMoveAndRotation.h"
#include "game/gameplay/Jumping.h"
#include "game/gameplay/Rotate.h"
#include "game/gameplay/RotateByPlayerDistance.h"
#include "game/gameplay/RotateBySpeed.h"
#include "game/gameplay/SinMove.h"
#include "game/gameplay/SpringJointFixer.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlatformLockManager.h"

namespace {

constexpr float kPi = 3.1415927f;

// A platform body of `size` centred at `centre`, built inactive and then switched on.
engine::GameObject* AddPlatform(const char* name, engine::Vector2 centre, engine::Vector2 size,
                                engine::RigidbodyType2D type) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->tag = PlayerTestWorld::kNeutral;
    go->layer = engine::LayerMask::NameToLayer("Ground");
    go->transform().SetPosition(engine::Vector3(centre.x, centre.y, 0.0f));
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    // Each platform gets a material object of its own, so comparing pointers tells it from any
    // other material, even one made with the same "lit" argument.
    go->AddComponent<engine::MeshRenderer>()->material = std::make_shared<engine::Material>("lit");
    // Handed back still inactive: callers add and set up their set piece first and call
    // SetActive(true) last, so it starts with its final values.
    return go;
}

// Stands in for the player: a kinematic body far above everything, moved by the test, known to
// the set pieces through MainGameParts.
struct FakePlayer {
    // Kinematic, so gravity doesn't pull it down and it stays where MoveTo puts it. Create it
    // after the PlayerTestWorld, which brings up the engine that its objects need.
    engine::Rigidbody2D* body = nullptr;
    FakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("FakePlayer");
        go->SetActive(false);
        go->transform().SetPosition(engine::Vector3(0.0f, 50.0f, 0.0f));
        body = go->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        go->SetActive(true);
        // The controller is passed as null, so the set pieces tested with this player have only
        // the body to go by.
        engine::GameObject::Create("MainGameParts")->AddComponent<MainGameParts>()->SetPlayer(nullptr, body);
    }
    // Leaving out y puts the body back at height 50, which also undoes an earlier move to a low
    // height.
    void MoveTo(float x, float y = 50.0f) { body->SetPosition(engine::Vector2{x, y}); }
};

}  // namespace

TEST(PlatformLocks, LockedLookUntilUnlockedThenHiddenOrRestored) {
    struct Case {
        bool hideOnUnlock;
        bool unlockBeforeRegistering;  // the lock's first frame comes after UnlockAllPlatforms
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "hide " << c.hideOnUnlock << ", late " << c.unlockBeforeRegistering);
        PlayerTestWorld world;
        auto* manager = engine::GameObject::Create("Locks")->AddComponent<PlatformLockManager>();
        engine::GameObject* platform = AddPlatform("Platform", {5, 1}, {4, 1}, engine::RigidbodyType2D::Static);
        auto* renderer = platform->GetComponent<engine::MeshRenderer>();
        const std::shared_ptr<engine::Material> ownMaterial = renderer->material;
        auto lockedMaterial = std::make_shared<engine::Material>("lit");
        platform->SetActive(true);
        world.Frames(1);
        // No lock is registered yet, so this call reaches none. The manager has to remember it and
        // unlock a lock that registers later.
        if (c.unlockBeforeRegistering) manager->UnlockAllPlatforms();

        // The lock sits on an object of its own because a restoring unlock switches off the lock's
        // object; on the platform itself that would take the platform away too.
        engine::GameObject* lockHolder = engine::GameObject::Create("LockHolder");
        lockHolder->SetActive(false);
        auto* lock = lockHolder->AddComponent<PlatformLock>();
        lock->Setup(platform, renderer, lockedMaterial, "locked", c.hideOnUnlock);
        lockHolder->SetActive(true);  // creation: the locked look
        // Checked before any frame has run: the locked tag and material must be in place from
        // activation, not from the first update.
        EXPECT_EQ(platform->tag, "locked");
        EXPECT_EQ(renderer->material, lockedMaterial);
        EXPECT_FALSE(lock->Unlocked());

        world.Frames(1);  // first frame: registers (and is unlocked at once when late)
        if (!c.unlockBeforeRegistering) {
            EXPECT_FALSE(lock->Unlocked());
            manager->UnlockAllPlatforms();
        }
        EXPECT_TRUE(lock->Unlocked());
        EXPECT_EQ(platform->activeSelf(), !c.hideOnUnlock);
        if (c.hideOnUnlock) {
            EXPECT_EQ(platform->tag, "locked");  // gone, look untouched
            EXPECT_TRUE(lockHolder->activeSelf());
        } else {
            EXPECT_EQ(platform->tag, PlayerTestWorld::kNeutral);
            EXPECT_EQ(renderer->material, ownMaterial);
            EXPECT_FALSE(lockHolder->activeSelf());  // the lock goes, the platform stays
        }

        // A second unlock, of the lock or of the manager, changes nothing.
        platform->tag = "changed since";
        // Tag and active state are now set to values that a repeated unlock would disturb:
        // restoring would write the neutral tag back, and hiding would switch the platform off
        // again. Both cases run the same two checks.
        platform->SetActive(true);
        lock->Unlock();
        manager->UnlockAllPlatforms();
        EXPECT_EQ(platform->tag, "changed since");
        EXPECT_TRUE(platform->activeSelf());
    }
}

TEST(PlatformLocks, ALockOnItsOwnPlatformIsReported) {
    PlayerTestWorld world;
    engine::GameObject* platform = AddPlatform("Platform 3", {5, 1}, {4, 1}, engine::RigidbodyType2D::Static);
    auto* lock = platform->AddComponent<PlatformLock>();
    lock->Setup(platform, platform->GetComponent<engine::MeshRenderer>(), nullptr, "locked", false);
    // The capture opens after Setup and before activation, so the one warning counted comes from
    // switching the object on.
    engine::LogCapture log;
    platform->SetActive(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "PlatformLock on 'Platform 3': the lock sits on its platform 'Platform 3' or under it, "
                             "so unlocking hides the platform; put the lock on an object of its own."));
}

TEST(FallingPlatforms, FallWhenThePlayerComesNearAndFreezeOncePassed) {
    struct Case {
        const char* name;
        float passX, passY;  // where the player goes once the platform fell a while
    };
    // With the platform at x = 10, a trigger distance of 2 and a disable distance of 5, the fall
    // starts at player x = 8 and ends at x = 15. The second case stays at x = 9, well short of 15,
    // so only the player's height of −2.5 can cause the freeze.
    for (Case c : {Case{"passed by the disable distance", 15.0f, 50.0f}, Case{"player fell out", 9.0f, -2.5f}}) {
        SCOPED_TRACE(c.name);
        PlayerTestWorld world;
        FakePlayer player;
        player.MoveTo(0.0f);
        engine::GameObject* platform = AddPlatform("Falling", {10, 5}, {3, 0.5f}, engine::RigidbodyType2D::Static);
        auto* body = platform->GetComponent<engine::Rigidbody2D>();
        auto* falling = platform->AddComponent<MakeDynamicWhenPlayerIsClose>();
        falling->Setup(body, 2.0f, 5.0f);
        platform->SetActive(true);
        world.Frames(1);
        // Created Static, the body is turned Kinematic by the set piece in its first frame, and it
        // hangs there until triggered.
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);

        player.MoveTo(7.9f);  // not yet within 2 units
        world.Frames(20);
        EXPECT_FALSE(falling->Triggered());
        EXPECT_FLOAT_EQ(body->position().y, 5.0f);

        // Exactly 10 − 2, so the trigger distance is inclusive: 7.9 left the platform hanging, 8.0
        // releases it.
        player.MoveTo(8.0f);
        world.Frames(1);
        EXPECT_TRUE(falling->Triggered());
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation2D::Interpolate);
        world.Frames(20);
        const float fallen = body->position().y;
        EXPECT_LT(fallen, 4.5f);

        player.MoveTo(14.9f);  // not yet 5 past
        world.Frames(1);
        // Still falling at 14.9, which shows that passing the platform's centre at x = 10 isn't
        // enough to freeze it.
        EXPECT_LT(body->position().y, fallen);
        player.MoveTo(c.passX, c.passY);
        world.Frames(2);
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_FALSE(falling->enabled());
        const float frozen = body->position().y;
        player.MoveTo(0.0f);  // coming back changes nothing: it stays frozen
        world.Frames(30);
        EXPECT_FLOAT_EQ(body->position().y, frozen);
        // The platform dropped straight down; neither the fall nor the freeze shifted it sideways.
        EXPECT_FLOAT_EQ(body->position().x, 10.0f);
    }
}

TEST(BodyMovers, SwingInStepWithThePlayerOrTheClock) {
    PlayerTestWorld world;
    FakePlayer player;
    player.MoveTo(4.0f);
    engine::GameObject* swing = AddPlatform("Swing", {10, 3}, {2, 0.5f}, engine::RigidbodyType2D::Kinematic);
    // The arguments are the swing's amplitude, the cycles per unit of player travel and the phase
    // in multiples of π. For a player at 11.5 the angle is 1.5·2π·0.25 + 0.5π = 1.25π, whose
    // cosine is −0.707, so the body goes to x = 10 − 0.707 = 9.293 and y = 3 − 1.414 = 1.586.
    swing->AddComponent<BodySinMove>()->Setup({1.0f, 2.0f, 0.0f}, 0.25f, 0.5f);
    engine::GameObject* tilt = AddPlatform("Tilt", {20, 3}, {2, 0.5f}, engine::RigidbodyType2D::Kinematic);
    // The second argument is the tilt in degrees at full swing, and the final false selects the
    // clock instead of the player's position.
    tilt->AddComponent<BodySinMoveAndRotation>()->Setup({0.0f, 1.0f, 0.0f}, 30.0f, 0.5f, 0.0f, false);
    engine::GameObject* follow = AddPlatform("Follow", {30, 3}, {2, 0.5f}, engine::RigidbodyType2D::Kinematic);
    // Driven by the player, with a phase of one π. At player x = 10 the angle is π − 5π = −4π, so
    // the cosine is 1: the body stands at x = 32, turned by −10°. The negative tilt makes it lean
    // against its direction of travel.
    follow->AddComponent<BodySinMoveAndRotation>()->Setup({2.0f, 0.0f, 0.0f}, -10.0f, 0.125f, 1.0f, true);
    swing->SetActive(true);
    tilt->SetActive(true);
    follow->SetActive(true);
    auto* swingBody = swing->GetComponent<engine::Rigidbody2D>();
    auto* tiltBody = tilt->GetComponent<engine::Rigidbody2D>();
    auto* followBody = follow->GetComponent<engine::Rigidbody2D>();

    // The player jumps between these positions, so a pose must follow from the current x alone and
    // not from the distance moved since the last frame.
    for (float playerX : {4.0f, 9.0f, 10.0f, 11.5f, 31.0f}) {
        SCOPED_TRACE(playerX);
        player.MoveTo(playerX);
        world.Frames(2);  // a step aims, the next lands there
        const float a = std::cos((playerX - 10.0f) * 2 * kPi * 0.25f + 0.5f * kPi);
        EXPECT_NEAR(swingBody->position().x, 10.0f + a * 1.0f, 1e-4f);
        EXPECT_NEAR(swingBody->position().y, 3.0f + a * 2.0f, 1e-4f);
        const float b = std::cos(kPi + 0.125f * 2 * kPi * (playerX - 30.0f));
        EXPECT_NEAR(followBody->position().x, 30.0f + b * 2.0f, 1e-4f);
        EXPECT_NEAR(followBody->position().y, 3.0f, 1e-4f);
        // The remainder folds the difference into −180° to 180°, so a rotation that is off by
        // whole turns still counts as equal.
        EXPECT_NEAR(std::remainder(followBody->rotation() - b * -10.0f, 360.0f), 0.0f, 1e-2f);
    }

    // On the clock, whatever the player does: height and tilt follow one cosine of the time.
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 100; ++i) {  // 2 s: one full cycle at 0.5 per second
        world.Frames(1);
        // The height amplitude is 1, so the offset from the start height is the cosine itself, and
        // the tilt must be 30 times that value.
        const float a = tiltBody->position().y - 3.0f;
        EXPECT_NEAR(std::remainder(tiltBody->rotation(), 360.0f), 30.0f * a, 1e-2f);
        EXPECT_NEAR(tiltBody->position().x, 20.0f, 1e-4f);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    // One step advances the cosine by 2π·0.5·0.02 = 0.063 rad, so over a full cycle some sample
    // lies within 0.031 rad of each extreme. That misses the true peak by about 0.0005, well
    // inside the tolerance.
    EXPECT_NEAR(lowest, -1.0f, 0.01f);
    EXPECT_NEAR(highest, 1.0f, 0.01f);
}

TEST(ScenerySetPieces, RotateByPlayerDistanceTurnsOnlyWithinReach) {
    PlayerTestWorld world;
    FakePlayer player;
    struct Case {
        float playerX;
        float angle;  // z, degrees, after the frame
    };
    // Pivot at 10 − 0.5 = 9.5, reach 4: t = 1 − |px − 9.5| ÷ 4 on an ease-in-out curve.
    const Case cases[] = {{0.0f, 0.0f}, {5.4f, 0.0f}, {7.5f, 45.0f}, {9.5f, 90.0f}, {11.5f, 45.0f}, {20.0f, 45.0f}};
    engine::GameObject* gate = engine::GameObject::Create("Gate");
    gate->transform().SetPosition(engine::Vector3(10.0f, 3.0f, 0.0f));
    auto* rotate = gate->AddComponent<RotateByPlayerDistance>();
    // Start pose, end pose, reach, the pivot's offset to the left of the object, and whether to
    // stop once the player is past the pivot. A player at 7.5 is 2 from the pivot, so t = 1 − 2 ÷
    // 4 = 0.5, which the symmetric curve leaves at 0.5: 45°.
    rotate->Setup({0, 0, 0}, {0, 0, 90}, 4.0f, 0.5f, false);
    // The order of the cases matters. At x = 20 the player is out of reach and the gate isn't
    // updated, so it keeps the 45° that the case at 11.5 left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        player.MoveTo(c.playerX);
        world.Frames(1);
        EXPECT_NEAR(std::remainder(gate->transform().localEulerAngles().z, 360.0f), c.angle, 0.05f);
    }

    // Stopping once the player is right of the pivot: the end pose, for good.
    engine::GameObject* bridge = engine::GameObject::Create("Bridge");
    bridge->transform().SetPosition(engine::Vector3(30.0f, 3.0f, 0.0f));
    auto* lower = bridge->AddComponent<RotateByPlayerDistance>();
    lower->Setup({0, 0, 80}, {0, 0, 0}, 4.0f, 0.5f, true);
    // Just right of the pivot at 29.5. By distance alone t would be 1 − 0.1 ÷ 4 = 0.975, short of
    // the end pose, so the exact 0° below comes from the stop rule.
    player.MoveTo(29.6f);
    world.Frames(1);
    EXPECT_NEAR(bridge->transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FALSE(lower->enabled());
}

TEST(ScenerySetPieces, RotateBySpeedWithTheDefaultsStaysAtOrBelowLevel) {
    PlayerTestWorld world;
    FakePlayer player;
    engine::GameObject* boat = engine::GameObject::Create("Boat");
    auto* tilt = boat->AddComponent<RotateBySpeed>();
    // The boat has no body of its own; its tilt is worked out from the speed of the body given
    // here.
    tilt->SetBody(player.body);
    struct Case {
        float speed, settlesAt;
    };
    // The settled tilt rises from −6° at standstill to level at speed 1, with 0.5 halfway at −3°.
    // Speeds outside that range are clamped: 5 stays level, and moving backwards tilts no further
    // than −6°. The boat isn't reset, so each case starts from the angle the previous one settled
    // at.
    for (Case c : {Case{5.0f, 0.0f}, Case{1.0f, 0.0f}, Case{0.5f, -3.0f}, Case{0.0f, -6.0f}, Case{-3.0f, -6.0f}}) {
        SCOPED_TRACE(c.speed);
        player.body->SetVelocity({c.speed, 0.0f});
        // 300 steps are 6 s, time enough for the angle to settle. It is checked against level on
        // every step, so an overshoot on the way up fails the test even if the final angle is
        // right.
        for (int i = 0; i < 300; ++i) {
            world.Frames(1);
            player.body->SetVelocity({c.speed, 0.0f});
            EXPECT_LE(tilt->CurrentAngle(), 1e-4f);
        }
        EXPECT_NEAR(tilt->CurrentAngle(), c.settlesAt, 0.01f);
        EXPECT_NEAR(std::remainder(boat->transform().eulerAngles().z - c.settlesAt, 360.0f), 0.0f, 0.01f);
    }
}

TEST(ScenerySetPieces, SpringJointsGetTheGameSettingsAndHangJustBelowTheirAnchor) {
    PlayerTestWorld world;
    engine::GameObject* lamp = engine::GameObject::Create("Lamp");
    lamp->SetActive(false);
    lamp->transform().SetPosition(engine::Vector3(4.0f, 6.0f, 0.0f));
    lamp->AddComponent<engine::Rigidbody2D>();
    auto* joint = lamp->AddComponent<engine::SpringJoint2D>();
    joint->SetAnchor({0.5f, 1.0f});
    lamp->AddComponent<SpringJointFixer>();
    // The fixer does its work during activation: the joint is checked below without a single frame
    // having run.
    lamp->SetActive(true);
    EXPECT_NEAR(joint->connectedAnchor().x, 4.5f, 1e-5f);
    // The joint's anchor in the world is (4 + 0.5, 6 + 1) = (4.5, 7). The fixer connects it to a
    // point 0.1 higher, which leaves the lamp hanging slightly below.
    EXPECT_NEAR(joint->connectedAnchor().y, 7.1f, 1e-5f);
    EXPECT_FLOAT_EQ(joint->dampingRatio(), SpringJointFixer::kDampingRatio);
    EXPECT_FLOAT_EQ(joint->frequency(), SpringJointFixer::kFrequency);
    EXPECT_FLOAT_EQ(joint->distance(), SpringJointFixer::kDistance);
}

TEST(ScenerySetPieces, SinMoveFollowsThePlayerAndJumpingTheClock) {
    PlayerTestWorld world;
    FakePlayer player;
    engine::GameObject* fish = engine::GameObject::Create("Fish");
    fish->transform().SetPosition(engine::Vector3(10.0f, 1.0f, 2.0f));
    // Half a cycle per unit of player travel: at 10 the cosine is 1 and the fish is at 1.5, at 11
    // it is −1 and the height is 0.5, and at 10.5 it is 0 and the fish is back at 1.
    fish->AddComponent<SinMove>()->Setup({0.0f, 0.5f, 0.0f}, 0.5f, 0.0f);
    engine::GameObject* buoy = engine::GameObject::Create("Buoy");
    buoy->transform().SetPosition(engine::Vector3(3.0f, 1.0f, 2.0f));
    buoy->AddComponent<Jumping>();
    for (float playerX : {10.0f, 11.0f, 10.5f}) {
        player.MoveTo(playerX);
        // One frame is enough here, where the body movers needed two, because these movers set the
        // transform directly instead of aiming a physics body.
        world.Frames(1);
        const float a = std::cos((playerX - 10.0f) * 2 * kPi * 0.5f);
        EXPECT_NEAR(fish->transform().position().y, 1.0f + 0.5f * a, 1e-4f);
        EXPECT_FLOAT_EQ(fish->transform().position().z, 2.0f);
        const float t = engine::Time::timeSinceLevelLoad();
        // Added without any setup, so this also pins the default amplitude of 0.4 and rate of 2
        // radians per second.
        EXPECT_NEAR(buoy->transform().position().y, 1.0f + 0.4f * std::sin(2.0f * t), 1e-4f);
        EXPECT_FLOAT_EQ(buoy->transform().position().x, 3.0f);
    }
}

TEST(ScenerySetPieces, RotateTurnsOnlyWhileOnScreen) {
    PlayerTestWorld world;
    engine::Renderer::Install();  // headless: culling and visibility notices only
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
    eye->AddComponent<engine::Camera>();
    engine::GameObject* wheel = engine::GameObject::Create("Wheel");
    auto* renderer = wheel->AddComponent<engine::MeshRenderer>();
    // The wheel needs a mesh and a material as well as a camera facing it, so that the renderer
    // can count it as visible.
    renderer->mesh = std::make_shared<engine::Mesh>(engine::Mesh::Box({1, 1, 1}));
    renderer->material = std::make_shared<engine::Material>("lit");
    auto* rotate = wheel->AddComponent<Rotate>();
    rotate->Setup({0.0f, 0.0f, 90.0f}, 1.0f);  // 90° a second about z

    world.Frames(10);
    ASSERT_TRUE(renderer->isVisible());
    EXPECT_TRUE(rotate->enabled());
    const float seen = wheel->transform().localEulerAngles().z;
    // The angle comes from the level clock. One step turns the wheel by 90·0.02 = 1.8°, so the
    // tolerance of 0.5° doesn't let it lag by even one frame.
    EXPECT_NEAR(seen, 90.0f * engine::Time::timeSinceLevelLoad(), 0.5f);

    wheel->transform().SetPosition(engine::Vector3(500.0f, 0.0f, 0.0f));  // out of view
    // The renderer's visibility notice switches the component off, so a moved wheel needs a frame
    // or so before it stops; its angle is therefore read after these two.
    world.Frames(2);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_FALSE(rotate->enabled());
    const float stopped = wheel->transform().localEulerAngles().z;
    world.Frames(10);
    EXPECT_FLOAT_EQ(wheel->transform().localEulerAngles().z, stopped);

    wheel->transform().SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));  // back in view: on the clock again
    world.Frames(2);
    EXPECT_TRUE(rotate->enabled());
    // The wheel jumps to the angle the clock gives, including the time spent out of view. Adding
    // up turns only while visible would leave it about 18° behind after the ten stopped frames.
    EXPECT_NEAR(std::remainder(wheel->transform().localEulerAngles().z - 90.0f * engine::Time::timeSinceLevelLoad(),
                               360.0f),
                0.0f, 0.5f);
}
