// The colour's look: the character's material follows its colour at the platforms' hue with
// value 0.7, and random platforms come out red or blue with a matching tag.
#include <gtest/gtest.h>

#include <memory>

#include "PlayerTestWorld.h"
#include "engine/base/GameObject.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/CharacterColors.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/RandomPlatformColor.h"
#include "game/util/ExtensionMethods.h"

namespace {

// Makes a material that holds just the one colour the tests below care about. The first test hands
// three of these to CharacterColors and watches the third, which is rewritten on each colour
// change; the second gives a red and a blue one to many platforms and checks which of the two each
// ends up with. Materials are shared pointers, so the tests see changes through their own pointer
// and can compare by identity.
std::shared_ptr<engine::Material> MaterialOf(engine::Color c) {
    auto m = std::make_shared<engine::Material>();
    m->SetColor(CharacterColors::kColorProperty, c);
    return m;
}

TEST(CharacterColors, TheModelTakesThePlatformHueAtValuePointSeven) {
    PlayerTestWorld world;
    PlayerParts& p = world.SpawnPlayer({0.0f, 50.0f, 0.0f}, TessilColor::Blue, false);
    auto red = MaterialOf({0.9f, 0.2f, 0.25f, 1.0f});
    auto blue = MaterialOf({0.1f, 0.3f, 1.0f, 1.0f});
    auto tessil = MaterialOf({1.0f, 1.0f, 1.0f, 1.0f});
    // Inactive while the component is added, so it first becomes active with its player colour and
    // materials already set.
    p.character->SetActive(false);
    auto* looks = p.character->AddComponent<CharacterColors>();
    looks->SetPlayerColor(p.color);
    looks->SetMaterials(red, blue, tessil);
    p.character->SetActive(true);

    float h0, s0, v0, h1, s1, v1;
    // Only the value changes, which scales the channels evenly: red (0.9, 0.2, 0.25) has value 0.9
    // and becomes about (0.7, 0.16, 0.19).
    ExtensionMethods::RGBToHSV(red->GetColor(CharacterColors::kColorProperty), h0, s0, v0);
    ExtensionMethods::RGBToHSV(looks->RedColor(), h1, s1, v1);
    EXPECT_NEAR(h1, h0, 1e-3f);
    EXPECT_NEAR(s1, s0, 1e-4f);
    EXPECT_NEAR(v1, 0.7f, 1e-4f);

    auto shown = [&] { return tessil->GetColor(CharacterColors::kColorProperty); };
    EXPECT_NEAR(shown().b, looks->BlueColor().b, 1e-6f);  // blue at creation
    p.color->SwitchColor();
    EXPECT_NEAR(shown().r, looks->RedColor().r, 1e-6f);
    p.color->SetColor(TessilColor::Blue);  // an initial change counts as well
    EXPECT_NEAR(shown().g, looks->BlueColor().g, 1e-6f);
    EXPECT_NEAR(shown().b, looks->BlueColor().b, 1e-6f);
}

TEST(RandomPlatformColor, EachPlatformGetsRedOrBlueWithTheMatchingTag) {
    PlayerTestWorld world;
    // A fixed seed makes the draws repeatable.
    engine::Random::InitState(7);
    auto red = MaterialOf({1.0f, 0.0f, 0.0f, 1.0f});
    auto blue = MaterialOf({0.0f, 0.0f, 1.0f, 1.0f});
    constexpr int kPlatforms = 64;
    engine::GameObject* platforms[kPlatforms];
    engine::MeshRenderer* renderers[kPlatforms];
    for (int i = 0; i < kPlatforms; ++i) {
        platforms[i] = world.AddBox("Platform", PlayerTestWorld::kNeutral, {i * 2.0f, 1.0f}, {1.0f, 1.0f});
        renderers[i] = platforms[i]->AddComponent<engine::MeshRenderer>();
        auto* random = platforms[i]->AddComponent<RandomPlatformColor>();
        random->SetPlatform(platforms[i], renderers[i]);
        // Blue comes first here, while CharacterColors::SetMaterials takes red first; both are the
        // same type, so a swap would still compile.
        random->SetMaterials(blue, red);
    }
    world.Frames(1);
    int reds = 0;
    for (int i = 0; i < kPlatforms; ++i) {
        const bool isRed = platforms[i]->tag == PlayerTestWorld::kRed;
        EXPECT_TRUE(isRed || platforms[i]->tag == PlayerTestWorld::kBlue) << platforms[i]->tag;
        // Compares pointers: the renderer must hold the given material itself, not an equal copy.
        EXPECT_EQ(renderers[i]->material, isRed ? red : blue);
        reds += isRed ? 1 : 0;
    }
    // Both colours come out; with 64 fair draws fewer than 16 of one is a 1-in-10⁵ event.
    EXPECT_GT(reds, 16);
    // Both bounds are exclusive, so 17 to 47 reds pass.
    EXPECT_LT(reds, kPlatforms - 16);
}

}  // namespace
