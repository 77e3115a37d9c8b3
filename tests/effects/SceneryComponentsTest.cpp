// The small scenery components: visibility switches, the spring coil, copies from templates,
// billboards and grid snapping.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/effects/ActivateOnVisible.h"
#include "game/effects/Billboard.h"
#include "game/effects/CreateFromTemplate.h"
#include "game/effects/CreateSpringVisual.h"
#include "game/effects/EnableEmmisionOnVisible.h"
#include "game/effects/EnableOnVisible.h"
#include "game/effects/RecycleOnInvisible.h"
#include "game/effects/Snap.h"
#include "game/effects/SpringVisual.h"

using namespace engine;

namespace {

// Members initialise in declaration order, so the engine exists before the camera object is
// created in it. The tests below use the origin as in view of this camera, and take something out
// of view by moving the object or the camera 50 or more units sideways.
struct ViewWorld {
    HeadlessEngine engine;
    GameObject* cameraObject = GameObject::Create("Camera");
    ViewWorld() {
        Renderer::Install();
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetPosition({0, 0, -10});
    }
    // An object with a small box renderer at `at`, set up inactive so `setup` can add components.
    template <class Setup>
    GameObject* Seen(Vector3 at, Setup setup) {
        GameObject* go = GameObject::Create("Seen");
        // Components on an inactive object do not awake yet, so the fields that `setup` assigns
        // are in place when SetActive(true) below brings the components to life.
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::make_shared<Mesh>(Mesh::Box({0.5f, 0.5f, 0.5f}));
        setup(go);
        go->SetActive(true);
        return go;
    }
};

struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

// Three switches follow the visibility of one renderer, each with its own kind of target: a
// behaviour, a particle system's emission and an object's active flag. The renderer starts out of
// view, moves in, then leaves on the other side, and the targets must agree after each move.
TEST(SceneryComponents, VisibilitySwitchesFollowTheCameras) {
    ViewWorld w;
    Counter* counter = GameObject::Create("Worker")->AddComponent<Counter>();
    ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    GameObject* decoration = GameObject::Create("Decoration");
    EnableOnVisible* enable = nullptr;
    int changes = 0;
    bool lastVisible = false;
    GameObject* seen = w.Seen({50, 0, 0}, [&](GameObject* go) {
        enable = go->AddComponent<EnableOnVisible>();
        enable->_components = {counter};
        go->AddComponent<EnableEmmisionOnVisible>()->_particleSystems = {ps};
        go->AddComponent<ActivateOnVisible>()->_objects = {decoration};
    });
    // Subscribed after Seen has activated the object, so switching the targets off at the start
    // cannot count as a change.
    enable->VisibilityChangedEvent.Add([&](bool v) { ++changes, lastVisible = v; });
    // No frame has run yet: the targets are already off once the object is activated, without
    // waiting for a first visibility change.
    EXPECT_FALSE(counter->enabled());
    EXPECT_FALSE(ps->emissionEnabled);
    EXPECT_FALSE(decoration->activeSelf());
    w.engine.Step(2);
    EXPECT_EQ(changes, 0);  // out of view

    seen->transform().SetPosition({0, 0, 0});
    w.engine.Step(2);
    EXPECT_TRUE(counter->enabled());
    EXPECT_TRUE(ps->emissionEnabled);
    EXPECT_TRUE(decoration->activeSelf());
    // Two frames passed in view but the event came once, so it marks the change and not the state
    // of each frame.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(lastVisible);

    seen->transform().SetPosition({-50, 0, 0});
    w.engine.Step(2);
    EXPECT_FALSE(counter->enabled());
    EXPECT_FALSE(ps->emissionEnabled);
    EXPECT_FALSE(decoration->activeSelf());
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(lastVisible);
}

TEST(SceneryComponents, RecycleOnInvisibleParksItsPooledTarget) {
    ViewWorld w;
    GameObject* templ = GameObject::Create("Tile");
    templ->SetActive(false);
    GameObject* tile = ObjectPool::Main().Spawn(*templ);
    // The watcher is a separate object from the tile. Its renderer decides the visibility, while
    // the tile, which has no renderer here, is what gets recycled.
    w.Seen({0, 0, 0}, [&](GameObject* go) { go->AddComponent<RecycleOnInvisible>()->_target = tile; });
    w.engine.Step(2);
    EXPECT_TRUE(tile->activeSelf());
    w.cameraObject->transform().SetPosition({100, 0, -10});
    w.engine.Step(2);
    EXPECT_FALSE(tile->activeSelf());
    // The pool counts parked copies by template, so the tile spawned from `templ` is found under
    // it.
    EXPECT_EQ(ObjectPool::Main().ParkedCount(*templ), 1);
}

TEST(SceneryComponents, SpringRingsSpanFromTheMovingTargetToTheFixedBase) {
    ViewWorld w;
    // The spring template: a SpringVisual with three rings (never set up itself: it stays still).
    GameObject* templ = GameObject::Create("SpringTemplate");
    templ->transform().SetPosition({0, -20, 0});
    auto* springT = templ->AddComponent<SpringVisual>();
    for (int i = 0; i < 3; ++i) {
        GameObject* ring = GameObject::Create("Ring");
        ring->transform().SetParent(&templ->transform());
        // The order of this list matters: the first ring goes to the anchor and the last to the
        // base, with the others spread between.
        springT->_rings.push_back(&ring->transform());
    }
    GameObject* target = GameObject::Create("Platform");
    target->transform().SetPosition({2, 1, 0});
    GameObject* parent = GameObject::Create("Level");
    GameObject* place = GameObject::Create("SpringPlace");
    // Kept inactive until the template, target and visibility switch are assigned, because the
    // spring is created on activation.
    place->SetActive(false);
    place->transform().SetParent(&parent->transform());
    place->transform().SetLocalPosition({2, 1, 0});
    EnableOnVisible* visibility = nullptr;
    w.Seen({2, 1, 0}, [&](GameObject* go) { visibility = go->AddComponent<EnableOnVisible>(); });
    auto* create = place->AddComponent<CreateSpringVisual>();
    create->_springTemplate = templ;
    create->_target = &target->transform();
    create->_enableOnVisible = visibility;
    place->SetActive(true);

    // Child 0 is the place itself and child 1 the new spring, a sibling at the same local
    // position. It is there before any frame has run.
    ASSERT_EQ(parent->transform().childCount(), 2);
    SpringVisual* spring = parent->transform().GetChild(1)->GetComponent<SpringVisual>();
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->transform().parent(), &parent->transform());
    EXPECT_EQ(spring->transform().localPosition(), (Vector3{2, 1, 0}));
    w.engine.Step(2);
    // Anchor (2, 0.9), base (2, 0.7): rings at the anchor, half way and the base.
    EXPECT_NEAR(spring->_rings[0]->position().y, 0.9f, 1e-5f);
    EXPECT_NEAR(spring->_rings[1]->position().y, 0.8f, 1e-5f);
    EXPECT_NEAR(spring->_rings[2]->position().y, 0.7f, 1e-5f);
    // Raising the target by 0.5 lifts the anchor from 0.9 to 1.4 while the base stays at 0.7, so
    // the middle ring lands at (1.4 + 0.7) / 2 = 1.05.
    target->transform().SetPosition({2, 1.5f, 0});
    w.engine.Step(1);
    EXPECT_NEAR(spring->_rings[0]->position().y, 1.4f, 1e-5f);
    EXPECT_NEAR(spring->_rings[1]->position().y, 1.05f, 1e-5f);
    EXPECT_NEAR(spring->_rings[2]->position().y, 0.7f, 1e-5f);
    // Out of view the coil stops following.
    w.cameraObject->transform().SetPosition({100, 0, -10});
    w.engine.Step(2);
    // The spring did not exist when the visibility switch was set up, so this also shows that the
    // new copy was put under that switch's control.
    EXPECT_FALSE(spring->enabled());
}

TEST(SceneryComponents, BillboardFacesTheMainCameraWhileSeen) {
    ViewWorld w;
    w.cameraObject->transform().SetPosition({0, 0, -10});
    GameObject* sign = w.Seen({3, 0, 0}, [](GameObject* go) { go->AddComponent<Billboard>(); });
    w.engine.Step(3);
    const Vector3 toCamera = (Vector3{0, 0, -10} - Vector3{3, 0, 0}).normalized();
    // Both vectors have unit length, so 0.999 allows about 2.6 degrees of error. The sign stands 3
    // units to the side on purpose: a forward axis left along z would reach at most 10 / 10.44 =
    // 0.958 and fail.
    EXPECT_GT(Vector3::Dot(sign->transform().forward(), toCamera), 0.999f);
}

TEST(SceneryComponents, SnapRoundsToTheGridWithHalvesToEven) {
    struct Case {
        Vector3 p, grid, offset, expected;
    };
    // In the third row 1.3 / 0.5 = 2.6 rounds to 3 cells, giving 1.5. In the last row the offset
    // shifts the grid lines: 1.2 - 0.25 = 0.95 rounds to 1, and adding 0.25 back gives 1.25.
    const Case cases[] = {
        {{1.2f, 2.6f, 0.3f}, {1, 1, 1}, {0, 0, 0}, {1, 3, 0}},
        {{0.5f, 1.5f, 2.5f}, {1, 1, 1}, {0, 0, 0}, {0, 2, 2}},   // halves to even
        {{1.3f, 7, 0}, {0.5f, 0, 1}, {0, 0, 0}, {1.5f, 7, 0}},   // a zero grid leaves the axis
        {{1.2f, 0, 0}, {1, 1, 1}, {0.25f, 0, 0}, {1.25f, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 s = Snap::Snapped(c.p, c.grid, c.offset);
        EXPECT_NEAR(s.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(s.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(s.z, c.expected.z, 1e-5f);
    }
    HeadlessEngine engine;
    GameObject* go = GameObject::Create("Block");
    go->transform().SetPosition({1.4f, 0, 0});
    auto* snap = go->AddComponent<Snap>();
    engine.Step(5);  // nothing while the game runs
    EXPECT_FLOAT_EQ(go->transform().position().x, 1.4f);
    // The flag holds back even an explicit Apply. Once it is cleared, the same call moves 1.4 to
    // 1.0 with the component's default grid and offset.
    snap->disableSnapping = true;
    snap->Apply();
    EXPECT_FLOAT_EQ(go->transform().position().x, 1.4f);
    snap->disableSnapping = false;
    snap->Apply();
    EXPECT_FLOAT_EQ(go->transform().position().x, 1.0f);
}
