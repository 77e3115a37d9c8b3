// The shipped game scene's parts record: every part it lists is set, and the run effects reach
// the camera and its shake through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/PlayerTrail.h"
#include "game/effects/QXTrail.h"
#include "game/gameplay/LevelRunDeathEffect.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"

// Checks the parts record on three levels: its reflected field list, the live instance in the
// loaded scene, and one effect that works through it. The field names are compared first and need
// no scene. The world is then created, which has to happen before the instance is fetched. Last,
// the death effect is presented, and the camera's shake must switch on as a result.
TEST(GameSceneParts, TheRecordNamesAllNinePartsAndTheDeathShakesItsCamera) {
    const engine::TypeDescription* type = engine::TypeRegistry::Find("MainGameParts");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields;
    for (const engine::FieldInfo& field : type->fields) fields.push_back(field.name);
    // Vector equality also compares order and length, so adding, renaming or moving a reflected
    // field fails here until this list is updated.
    EXPECT_EQ(fields, (std::vector<std::string>{"_playerController", "_playerRigidbody2D", "_gameCameraFollow",
                                                "_gameCameraTweenPosition", "_mainCamera", "_deathEffect",
                                                "_finishEffect", "_mainCameraScreenshake", "_startEffect"}));

    HudWorld world;
    MainGameParts* parts = MainGameParts::Instance();
    ASSERT_NE(parts, nullptr);
    EXPECT_NE(parts->PlayerController(), nullptr);
    EXPECT_NE(parts->PlayerRigidbody2D(), nullptr);
    EXPECT_NE(parts->GameCameraFollow(), nullptr);
    EXPECT_NE(parts->GameCameraTweenPosition(), nullptr);
    EXPECT_NE(parts->DeathEffect(), nullptr);
    EXPECT_NE(parts->FinishEffect(), nullptr);
    EXPECT_NE(parts->StartEffect(), nullptr);
    ASSERT_NE(parts->MainCamera(), nullptr);
    EXPECT_EQ(parts->MainCamera(), engine::Camera::main());
    ASSERT_NE(parts->MainCameraScreenshake(), nullptr);
    // The shake must sit on the main camera's own object, not merely on some camera in the scene.
    EXPECT_EQ(&parts->MainCameraScreenshake()->gameObject(), &parts->MainCamera()->gameObject());

    // The shake starts disabled, so finding it enabled after the call can be put down to the death
    // effect. No frame runs in between.
    EXPECT_FALSE(parts->MainCameraScreenshake()->enabled());
    parts->DeathEffect()->Present(0.5f, true, [] {});
    EXPECT_TRUE(parts->MainCameraScreenshake()->enabled()) << "the death shakes the record's camera";
}

// The runner's trail is part of the shipped player: it has its material (so the renderer draws
// it), sits among the transparent renderers by its order, and builds a visible ribbon behind the
// running character.
TEST(GameSceneParts, ThePlayerDrawsItsTrail) {
    HudWorld world;
    QXTrail* trail = engine::Object::FindObjectOfType<QXTrail>();
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(engine::Object::FindObjectOfType<PlayerTrail>(), nullptr);
    ASSERT_NE(trail->_material, nullptr);
    EXPECT_GE(trail->_material->renderQueue, 3000);
    EXPECT_TRUE(trail->_material->doubleSided);
    engine::MeshRenderer* renderer = nullptr;
    // The trail's renderer is found by the mesh it shares with the trail, so the match does not
    // depend on object names or hierarchy.
    for (engine::MeshRenderer* r : engine::MeshRenderer::allRenderers())
        if (r->mesh.get() == trail->mesh()) renderer = r;
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material, trail->_material);
    EXPECT_EQ(renderer->sortingOrder, trail->_sortingOrder);

    // The ribbon needs a moving character, so the run goes on for a while before the mesh is read.
    world.Frames(120);
    const engine::Mesh& mesh = *trail->mesh();
    int quads = 0;
    float alpha = 0;
    // Six indices make one quad. A quad whose first two indices are both 0 counts as unused; one
    // starting 0, 1 still counts, since only the first vertex is 0.
    for (size_t i = 0; i + 5 < mesh.indices.size(); i += 6)
        if (mesh.indices[i] != 0 || mesh.indices[i + 1] != 0) ++quads;
    // The strongest vertex is enough here, so parts of the ribbon may be fully transparent.
    for (const engine::Color& c : mesh.colors) alpha = std::max(alpha, c.a);
    EXPECT_GT(quads, 5) << "a ribbon of segments behind the runner";
    EXPECT_GT(alpha, 0.1f) << "visible at running speed";
}
