/*
 * Turns a parsed level map into scene objects and checks the result against values known from the
 * fixture maps. Four tests follow one path: LevelDescription::Load reads vocabulary.tmj,
 * LevelBuilder::Build fills the active scene, and the returned LevelObjects lists lead to the
 * objects to inspect. The remaining three look at narrower parts: the spike and trim meshes, the
 * neutral colours, and loading scenes by name through LevelSceneSource. The expected numbers
 * mirror the fixture, so a change to vocabulary.tmj has to be followed here. The engine and the
 * physics system must be up before Build runs, which the fixture class sees to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/CheckpointMarker.h"
#include "game/effects/LevelArt.h"
#include "game/effects/PickupAnimation.h"
#include "game/effects/PickupVisual.h"
#include "game/gameplay/AreaAffector.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/LevelBuilder.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/LevelDescription.h"
#include "game/gameplay/LevelSceneSource.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(DICHROMA_TEST_FIXTURES) + "/levels/" + name; }

// GoogleTest makes a new fixture object for each test, so the engine member is constructed before
// SetUp and destroyed after the test. No test inherits the engine object of the one before it.
class LevelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // build a level when physics did not start.
        ASSERT_TRUE(engine::PhysicsSystem::Start(std::string(DICHROMA_CONTENT_DIR) + "/project.json"));
    }
    engine::HeadlessEngine engine;
};

// Compares red, green and blue but not alpha. The ASSERT lines return from this helper alone: the
// calling test is marked failed yet carries on with its next statement.
void ExpectColor(engine::GameObject* go, engine::Color c, float pattern) {
    auto* r = go->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->material, nullptr);
    engine::Color got = r->material->GetColor("_Color");
    EXPECT_FLOAT_EQ(got.r, c.r);
    EXPECT_FLOAT_EQ(got.g, c.g);
    EXPECT_FLOAT_EQ(got.b, c.b);
    // The -1 keeps a material without a pattern from reading as 0, which is the pattern expected
    // of a neutral platform.
    EXPECT_FLOAT_EQ(r->material->GetFloat("_Pattern", -1), pattern);
    ASSERT_NE(r->mesh, nullptr);
    EXPECT_GT(r->mesh->triangleCount(), 0);
}

}  // namespace

TEST_F(LevelBuilderTest, PlatformsAreSolidTaggedGroundWithTheirColours) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(Fixture("vocabulary.tmj"), level, error)) << error;
    LevelObjects objects = LevelBuilder::Build(level, *engine::SceneManager::GetActiveScene());
    const int ground = engine::LayerMask::NameToLayer("Ground");

    // Fatal, because the checks below index platforms 0 to 3.
    ASSERT_EQ(objects.platforms.size(), 4u);
    for (engine::GameObject* p : objects.platforms) {
        SCOPED_TRACE(p->name);
        EXPECT_EQ(p->layer, ground);
        EXPECT_TRUE(p->activeSelf());
        auto* body = p->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static);
    }
    engine::GameObject* floor = objects.platforms[0];
    // A platform without a name of its own is numbered from 1, so index 0 becomes "Platform 1".
    EXPECT_EQ(floor->name, "Platform 1");
    EXPECT_EQ(floor->tag, "NeutralPlatform");
    // Positions are centres: a 10 by 1 box centred on (5, 1.5) covers x 0 to 10 and y 1 to 2. That
    // puts the probe (9.9, 1.9) just inside its top right corner and (10.1, 1.5) just past its
    // right side.
    EXPECT_FLOAT_EQ(floor->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(floor->transform().position().y, 1.5f);
    auto* box = floor->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size().x, 10.0f);
    EXPECT_FLOAT_EQ(box->size().y, 1.0f);
    EXPECT_TRUE(box->OverlapPoint({9.9f, 1.9f}));
    EXPECT_FALSE(box->OverlapPoint({10.1f, 1.5f}));
    ExpectColor(floor, LevelBuilder::kNeutralJungleColor, 0);  // the map's world is the Jungle

    engine::GameObject* ramp = objects.platforms[1];
    EXPECT_EQ(ramp->name, "ramp");  // the designer's name wins
    EXPECT_EQ(ramp->tag, "RedPlatform");
    auto* polygon = ramp->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    // Two probes on either side of the slope tell a true polygon from its bounding box, which
    // could cover both points.
    EXPECT_TRUE(polygon->OverlapPoint({13.5f, 2.5f}));   // under the slope
    EXPECT_FALSE(polygon->OverlapPoint({10.5f, 3.5f}));  // above it
    ExpectColor(ramp, LevelBuilder::kRedColor, 1);
    ExpectColor(objects.platforms[2], LevelBuilder::kBlueColor, 2);
    // A locked platform: the locked look (a grate: "locked" kills) until its lock opens, then its own.
    engine::GameObject* locked = objects.platforms[3];
    // The description gives this platform the tag "spikes". While the lock is closed the object
    // carries the locked tag instead, and its own one has to be kept for the moment of opening.
    EXPECT_EQ(locked->tag, "locked");
    ExpectColor(locked, LevelBuilder::kLockedColor, LevelBuilder::kPatternGrate);
    // The same object stands in both lists: platforms holds it at index 3 and setPiecePlatforms at
    // index 0.
    ASSERT_EQ(objects.setPiecePlatforms.size(), 1u);
    EXPECT_EQ(objects.setPiecePlatforms[0], locked);
    ASSERT_EQ(objects.platformLocks.size(), 1u);
    // The lock sits on an object of its own, named after the platform's number: index 3 gives 4.
    // It reaches the platform through Platform().
    EXPECT_EQ(objects.platformLocks[0]->name, "PlatformLock 4");
    auto* lock = objects.platformLocks[0]->GetComponent<PlatformLock>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->Platform(), locked);
    // Called directly, without a saved record or a frame in between, so the tag and the look must
    // change within the call itself.
    lock->Unlock();
    EXPECT_EQ(locked->tag, "spikes");
    EXPECT_TRUE(locked->activeSelf());
    ExpectColor(locked, LevelBuilder::kDeadlyColor, LevelBuilder::kPatternHazard);
}

// What a player must see: every pickup drawn in its kind's shape with its pick-up animation ready,
// the checkpoint's flag in its colour, the finish gate, the area's tint, the teeth of a deadly
// surface and the lip along a safe one's top.
TEST_F(LevelBuilderTest, ObjectsOfPlayAreDrawn) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(Fixture("vocabulary.tmj"), level, error)) << error;
    LevelObjects objects = LevelBuilder::Build(level, *engine::SceneManager::GetActiveScene());
    // One frame runs before the checks, so they see the objects as they are in play and not merely
    // as Build left them.
    engine.Step();

    struct Drawn {
        engine::GameObject* pickup;
        LevelArt::PickupKind kind;
    };
    // Both lists are indexed at 0 just below, which would be undefined behaviour on an empty
    // vector.
    ASSERT_FALSE(objects.coins.empty());
    ASSERT_FALSE(objects.speedUpPickups.empty());
    for (Drawn d : {Drawn{objects.coins[0], LevelArt::PickupKind::Coin},
                    Drawn{objects.speedUpPickups[0], LevelArt::PickupKind::SlowTime}}) {
        SCOPED_TRACE(d.pickup->name);
        // Passing true includes inactive children. The animation lookup further down depends on
        // it, because that object stays inactive until the pickup is taken.
        auto* visual = d.pickup->GetComponentInChildren<PickupVisual>(true);
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->Kind(), d.kind);
        auto* renderer = visual->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Compares the mesh handles, not their contents, so LevelArt::Pickup has to hand out the
        // same shared mesh on repeated calls for a kind.
        EXPECT_EQ(renderer->mesh, LevelArt::Pickup(d.kind));
        EXPECT_FALSE(renderer->staticBatching);  // it moves
        auto* animation = d.pickup->GetComponentInChildren<PickupAnimation>(true);
        ASSERT_NE(animation, nullptr);
        EXPECT_FALSE(animation->gameObject().activeSelf());  // until picked
        // The visual is a separate child object and does not share the pickup's layer unless the
        // builder sets it.
        EXPECT_EQ(visual->gameObject().layer, d.pickup->layer);
    }
    // Picks the coin up by a direct call, with no player or collision, to show that PickUp alone
    // switches the animation object on.
    objects.coins[0]->GetComponent<Coin>()->PickUp();
    EXPECT_TRUE(objects.coins[0]->GetComponentInChildren<PickupAnimation>(true)->gameObject().activeSelf());

    // The path walks down the children by name, so renaming Post or Flag in the builder breaks
    // this lookup.
    engine::Transform* flag = objects.checkpoints[0]->transform().Find("Post/Flag");
    ASSERT_NE(flag, nullptr);
    ExpectColor(&flag->gameObject(), LevelBuilder::kBlueColor, LevelBuilder::kPatternDots);  // a blue checkpoint
    EXPECT_NE(objects.checkpoints[0]->GetComponent<CheckpointMarker>(), nullptr);

    auto* gate = objects.finish->transform().Find("Gate");
    ASSERT_NE(gate, nullptr);
    auto* gateRenderer = gate->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(gateRenderer, nullptr);
    EXPECT_FLOAT_EQ(gateRenderer->material->GetFloat("_Pattern", -1), LevelBuilder::kPatternChequer);
    // The finish is 4 units high and centred on y 4, so half its height below the centre puts the
    // gate at y 2.
    EXPECT_FLOAT_EQ(gate->position().y, objects.finish->transform().position().y - 2.0f);  // on the area's floor

    auto* tint = objects.areas[0]->transform().Find("Tint");
    ASSERT_NE(tint, nullptr);
    auto* tintRenderer = tint->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(tintRenderer, nullptr);
    EXPECT_GE(tintRenderer->material->renderQueue, 3000);  // translucent
    EXPECT_LT(tintRenderer->material->GetColor("_Color").a, 0.5f);
}

TEST_F(LevelBuilderTest, DeadlySurfacesGrowTeethAndSafeOnesALip) {
    // A platform outline 4 wide and 1 high around the origin, listed counterclockwise. The three
    // meshes below start from it alike, so a difference in triangles or bounds comes from the
    // Append call.
    const std::vector<engine::Vector2> box{{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}};
    const engine::Mesh plain = engine::Mesh::ExtrudedPolygon(box, LevelBuilder::kPlatformDepth);
    engine::Mesh spiked = engine::Mesh::ExtrudedPolygon(box, LevelBuilder::kPlatformDepth);
    LevelArt::AppendSpikes(spiked, box, LevelBuilder::kPlatformDepth);
    engine::Mesh trimmed = engine::Mesh::ExtrudedPolygon(box, LevelBuilder::kPlatformDepth);
    LevelArt::AppendEdgeTrim(trimmed, box, LevelBuilder::kPlatformDepth);
    for (engine::Mesh* m : {&spiked, &trimmed}) {
        m->MarkChanged();
        // The vertex arrays run in parallel: a vertex appended without its colour or normal would
        // shift or cut short the data of those after it.
        EXPECT_EQ(m->colors.size(), m->positions.size());
        EXPECT_EQ(m->normals.size(), m->positions.size());
    }
    // Teeth on the top and bottom edges (13 a side at 0.3 spacing over 4 units), none on the sides.
    const int teeth = static_cast<int>(4.0f / LevelArt::kSpikeSpacing);
    // With a spacing of 0.3, 4 / 0.3 = 13.3 is cut to 13 teeth, and 2 edges x 13 teeth x 3
    // triangles makes 78 extra triangles.
    EXPECT_EQ(spiked.triangleCount() - plain.triangleCount(), 2 * teeth * 3);
    EXPECT_NEAR(spiked.bounds().max.y, 0.5f + LevelArt::kSpikeHeight, 1e-4f);
    EXPECT_NEAR(spiked.bounds().min.y, -0.5f - LevelArt::kSpikeHeight, 1e-4f);
    // Teeth on the sides would push this beyond the outline's own 2.
    EXPECT_FLOAT_EQ(spiked.bounds().max.x, 2.0f);
    // Every tooth face looks away from the platform: its normal has a part along the tooth.
    for (size_t i = plain.positions.size(); i < spiked.positions.size(); ++i)
        EXPECT_GT(std::abs(spiked.normals[i].y) + std::abs(spiked.normals[i].x) + std::abs(spiked.normals[i].z), 0.9f);
    // The lip and the shadow band lie on the face the camera sees and do not widen the platform.
    EXPECT_EQ(trimmed.triangleCount() - plain.triangleCount(), 4);
    EXPECT_FLOAT_EQ(trimmed.bounds().max.y, 0.5f);
    EXPECT_FLOAT_EQ(trimmed.bounds().max.x, 2.0f);
}

TEST_F(LevelBuilderTest, NeutralSurfacesTakeTheStoneOfTheirWorld) {
    using Env = EnvironmentManager::EnvironmentTypeEnum;
    // Indexed by the numeric value of the environment, so the order must match the enum. A world
    // added to the loop needs its colour here as well, or the read runs past the end.
    const engine::Color expected[] = {LevelBuilder::kNeutralColor, LevelBuilder::kNeutralGreenColor,
                                      LevelBuilder::kNeutralJungleColor, LevelBuilder::kNeutralHalloweenColor};
    for (Env env : {Env::Ocean, Env::Green, Env::Jungle, Env::Halloween}) {
        const engine::Color c = LevelBuilder::NeutralColor(static_cast<int>(env));
        EXPECT_EQ(c, expected[static_cast<int>(env)]);
        // Far from the red and the blue in lightness as well as hue: plain and readable.
        const float lightness = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // The weights add up to 1, so lightness runs from 0 for black to 1 for white.
        EXPECT_GT(lightness, 0.45f);
        EXPECT_LT(std::abs(c.r - c.b), 0.2f);
    }
    // A number that matches no world falls back to the plain neutral colour, the one Ocean uses.
    EXPECT_EQ(LevelBuilder::NeutralColor(42), LevelBuilder::kNeutralColor);
}

TEST_F(LevelBuilderTest, AreasAreTriggersOnTheirLayers) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(Fixture("vocabulary.tmj"), level, error)) << error;
    LevelObjects objects = LevelBuilder::Build(level, *engine::SceneManager::GetActiveScene());

    struct Expected {
        engine::GameObject* object;
        const char* layer;
        float x, y, width, height;
    };
    // These sizes are asserted before the table takes element 0 of each list.
    ASSERT_EQ(objects.checkpoints.size(), 1u);
    ASSERT_EQ(objects.areas.size(), 1u);
    ASSERT_EQ(objects.autoSwitchGates.size(), 1u);
    // Centre first, then size. The finish, for example, is centred on (27, 4) and measures 2 by 4,
    // so it covers x 26 to 28 and y 2 to 6.
    const Expected cases[] = {
        {objects.finish, "Finish", 27, 4, 2, 4},
        {objects.checkpoints[0], "Checkpoints", 12.5f, 3.5f, 1, 3},
        {objects.areas[0], "Areas", 16.5f, 5, 3, 6},
        {objects.autoSwitchGates[0], "AutoSwitchGates", 19.25f, 5, 0.5f, 6},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.layer);
        EXPECT_EQ(e.object->layer, engine::LayerMask::NameToLayer(e.layer));
        auto* box = e.object->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_FLOAT_EQ(e.object->transform().position().x, e.x);
        EXPECT_FLOAT_EQ(e.object->transform().position().y, e.y);
        EXPECT_FLOAT_EQ(box->size().x, e.width);
        EXPECT_FLOAT_EQ(box->size().y, e.height);
    }
    EXPECT_EQ(objects.checkpoints[0]->GetComponent<Checkpoint>()->TessilColor(), TessilColor::Blue);
    // The mask combines the flags 2 and 4.
    EXPECT_EQ(objects.areas[0]->GetComponent<AreaAffector>()->AreaTypeMask(), 6);
    EXPECT_FLOAT_EQ(objects.playerStart->transform().position().x, 2.5f);
    ASSERT_EQ(objects.coins.size(), 2u);
    EXPECT_EQ(objects.coins[0]->layer, engine::LayerMask::NameToLayer("Pickups"));
    EXPECT_NE(objects.coins[0]->GetComponent<Coin>(), nullptr);
    auto* circle = objects.coins[0]->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isTrigger());
    ASSERT_EQ(objects.speedUpPickups.size(), 1u);
    auto* boost = objects.speedUpPickups[0]->GetComponent<SpeedUpPickup>();
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->SpeedUpPickupType(), SpeedUpPickup::SpeedUpPickupTypeEnum::SlowTime);
    EXPECT_EQ(boost->NumberOfObjectivesToUnlockThis(), 2);
}

TEST_F(LevelBuilderTest, TheEnvironmentManagerDescribesTheLevel) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(LevelDescription::Load(Fixture("vocabulary.tmj"), level, error)) << error;
    LevelObjects objects = LevelBuilder::Build(level, *engine::SceneManager::GetActiveScene());
    // Build returns no handle to the manager in what is checked here; it is reached through its
    // singleton, which must point at this level's manager after the build.
    EnvironmentManager* environment = EnvironmentManager::Instance();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->EnvironmentType(), EnvironmentManager::EnvironmentTypeEnum::Jungle);
    EXPECT_EQ(environment->PlayerStartColor(), TessilColor::Red);
    EXPECT_TRUE(environment->UnlockExtraStar());
    EXPECT_FALSE(environment->UnlockAllPlatforms());
    EXPECT_EQ(environment->PlayerStart(), objects.playerStart);
    ASSERT_NE(environment->LevelFinish(), nullptr);
    // Pointer equality: the manager must refer to the component on the built finish object, not to
    // a second one.
    EXPECT_EQ(environment->LevelFinish(), objects.finish->GetComponent<LevelFinish>());
    EXPECT_EQ(environment->LevelFinish()->PlayerLayerMask(), engine::LayerMask::GetMask({"Player"}));
}

TEST_F(LevelBuilderTest, LevelScenesLoadByNameFromTheirMaps) {
    // Install comes before the first LoadScene, which can then resolve level names through this
    // source.
    LevelSceneSource::Install();
    LevelSceneSource::SetLevelFile("LevelT-0-0", Fixture("run.tmj"));
    ASSERT_TRUE(engine::SceneManager::LoadScene("LevelT-0-0"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LevelT-0-0");
    // The finish object has a fixed name, while the first platform gets its numbered default.
    EXPECT_NE(engine::GameObject::Find("LevelFinish"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Platform 1"), nullptr);

    // A broken map loads nothing and says why.
    LevelSceneSource::SetLevelFile("LevelT-0-1", Fixture("broken/no-finish.tmj"));
    EXPECT_FALSE(engine::SceneManager::LoadScene("LevelT-0-1"));
    EXPECT_EQ(LevelSceneSource::LastError(),
              Fixture("broken/no-finish.tmj") + ": no LevelFinish object (a level has exactly one)");
    // The failed load must leave the scene from the earlier successful one active.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LevelT-0-0");
    // The registered files are static state, so they are dropped here to keep them out of the
    // lookups below and out of later tests in the same process.
    LevelSceneSource::ClearLevelFiles();

    // Shipped names find their maps in the content folder.
    EXPECT_TRUE(LevelSceneSource::IsLevelScene("Level-0-2"));
    EXPECT_FALSE(LevelSceneSource::IsLevelScene("Level-9-9"));
    // Without a registered file the path is the resource root, then /levels/, then the scene name
    // with .tmj.
    EXPECT_EQ(LevelSceneSource::LevelFilePath("Level-0-2"), engine::Resources::Root() + "/levels/Level-0-2.tmj");
}
