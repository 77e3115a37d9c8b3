// The skate stream's colour: the base colour up to speed 1, white from speed 2, blended between.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/effects/PlayerSkateEffect.h"

TEST(PlayerSkateEffect, StreamColourBlendsToWhiteWithSpeed) {
    engine::HeadlessEngine engine;
    auto* effect = engine::GameObject::Create("Skate")->AddComponent<PlayerSkateEffect>();
    const engine::Color base{0.2f, 0.4f, 0.8f, 1.0f};
    struct Case {
        float speed, blend;
    };
    // The blend is the speed less 1, held between 0 and 1. Speed 1.5 gives 0.5, so red is 0.2 +
    // 0.8 * 0.5 = 0.6; speed 9 stays at white instead of overshooting.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.5f, 0.5f}, {2.0f, 1.0f}, {9.0f, 1.0f}};
    for (const Case& c : cases) {
        const engine::Color got = effect->StreamColor(base, c.speed);
        EXPECT_NEAR(got.r, 0.2f + 0.8f * c.blend, 1e-5f) << c.speed;
        EXPECT_NEAR(got.g, 0.4f + 0.6f * c.blend, 1e-5f) << c.speed;
        EXPECT_NEAR(got.b, 0.8f + 0.2f * c.blend, 1e-5f) << c.speed;
        EXPECT_NEAR(got.a, 1.0f, 1e-5f);
    }
    // With offset 0 and factor 0.25, speed 2 gives a blend of 2 * 0.25 = 0.5, where the defaults
    // would already give white.
    effect->_colorSpeedOffset = 0.0f;
    effect->_colorSpeedMul = 0.25f;  // white only at speed 4
    EXPECT_NEAR(effect->StreamColor(base, 2.0f).r, 0.6f, 1e-5f);
}
