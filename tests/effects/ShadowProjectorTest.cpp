// The shadow projector without a projector to drive: a clear error, and it switches itself off.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/effects/ShadowProjector.h"

TEST(ShadowProjector, WithoutAProjectorItLogsAndSwitchesItselfOff) {
    engine::HeadlessEngine engine;
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Shadow");
    auto* shadow = go->AddComponent<ShadowProjector>();
    engine.Step(2);
    EXPECT_FALSE(shadow->enabled());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ShadowProjector: Î´ÕÒµ½ Projector ×é¼þ"), 1);
}
