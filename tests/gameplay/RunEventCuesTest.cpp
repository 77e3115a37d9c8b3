// The cues that mark a checkpoint respawn and a fall, on the shared pickup particles: one ring in
// the colour the respawn gave, where the character reappears; a splash for a fall only, never for
// a death on the wrong colour.
#include <gtest/gtest.h>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/RunEventCues.h"
#include "game/gameplay/GlobalEffects.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerController.h"

namespace {

struct CueWorld {
    PlayerTestWorld world;
    engine::ParticleSystem* burst = nullptr;
    RunEventCues* cues = nullptr;
    PlayerParts* p = nullptr;

    explicit CueWorld(const char* floorTag) {
        world.AddBox("Floor", floorTag, {0.0f, 1.5f}, {40.0f, 1.0f});
        p = &world.SpawnPlayer({-15.0f, 2.02f, 0.0f}, TessilColor::Blue);
        engine::GameObject* effects = engine::GameObject::Create("Effects");
        burst = effects->AddComponent<engine::ParticleSystem>();
        effects->AddComponent<GlobalEffects>()->SetCirclePS(burst);
        engine::GameObject::Create("Parts")->AddComponent<MainGameParts>()->SetPlayer(p->controller, p->body);
        cues = engine::GameObject::Create("Cues")->AddComponent<RunEventCues>();
        world.Frames(2);
    }
};

}  // namespace

TEST(RunEventCues, ARespawnRingsInTheNewColourWhereTheCharacterReappears) {
    CueWorld w(PlayerTestWorld::kNeutral);
    ASSERT_EQ(w.burst->emittedCount(), 0);
    w.p->controller->TeleportToPosition({-10.0f, 2.5f, 0.0f}, TessilColor::Red);
    w.world.Frames(2);
    ASSERT_EQ(w.burst->emittedCount(), 1);
    const engine::ParticleSystem::Particle& ring = w.burst->particle(0);
    EXPECT_NEAR(ring.position.x, -10.0f, 0.2f);
    EXPECT_GT(ring.startColor.r, ring.startColor.b);  // red, the colour the checkpoint gave
    w.world.Frames(10);
    EXPECT_EQ(w.cues->CuesShown(), 1);  // once per respawn
}

TEST(RunEventCues, OnlyAFallSplashes) {
    {
        SCOPED_TRACE("death on a deadly surface");
        CueWorld w("spikes");
        w.world.Frames(30);
        ASSERT_FALSE(w.world.deathFrames.empty());
        EXPECT_EQ(w.cues->CuesShown(), 0);
    }
    {
        SCOPED_TRACE("a fall below height 0");
        CueWorld w(PlayerTestWorld::kNeutral);
        w.p->controller->TeleportToPosition({25.0f, 0.5f, 0.0f});  // past the floor's end, in the air
        ASSERT_TRUE(w.world.FramesUntil([&] { return !w.world.deathFrames.empty(); }, 200));
        EXPECT_EQ(w.cues->CuesShown(), 2);  // the teleport's ring, then the splash
        int splashes = 0;
        for (int i = 0; i < w.burst->particleCount(); ++i) {
            const engine::ParticleSystem::Particle& ring = w.burst->particle(i);
            if (ring.startSize < 4.0f) continue;  // the respawn ring, if still alive
            ++splashes;
            EXPECT_FLOAT_EQ(ring.position.y, 0.0f);
            EXPECT_NEAR(ring.position.x, 25.0f, 1.0f);
        }
        EXPECT_EQ(splashes, 1);
    }
}
