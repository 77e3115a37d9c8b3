// The shipped game scene's parts record: every part it lists is set, and the run effects reach
// the camera and its shake through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "game/gameplay/LevelRunDeathEffect.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"

TEST(GameSceneParts, TheRecordNamesAllNinePartsAndTheDeathShakesItsCamera) {
    const engine::TypeDescription* type = engine::TypeRegistry::Find("MainGameParts");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields;
    for (const engine::FieldInfo& field : type->fields) fields.push_back(field.name);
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
    EXPECT_EQ(&parts->MainCameraScreenshake()->gameObject(), &parts->MainCamera()->gameObject());

    EXPECT_FALSE(parts->MainCameraScreenshake()->enabled());
    parts->DeathEffect()->Present(0.5f, true, [] {});
    EXPECT_TRUE(parts->MainCameraScreenshake()->enabled()) << "the death shakes the record's camera";
}
