// The character figure drawn offscreen (skips without a GL context).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/effects/CharacterFigure.h"
#include "game/gameplay/CharacterColors.h"
#include "game/gameplay/PlayerColor.h"

// The figure drawn offscreen: one draw call, in the platforms' blue with a lower value, turning
// red on a colour change (through CharacterColors).
TEST(CharacterFigureDraw, FigureIsDrawnInTheCharactersColour) {
    engine::HeadlessEngine engine;
    engine::WindowConfig config;
    config.offscreen = true;
    config.width = 120;
    config.height = 160;
    std::string error;
    // GTEST_SKIP returns from the test body, so nothing below runs without an open window, Close
    // included.
    if (!engine::Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;

    engine::GameObject* camObject = engine::GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->backgroundColor = engine::Color{0, 0, 0, 1};
    cam->fieldOfView = 30;
    camObject->transform().SetPosition({0, 0.35f, -2.2f});

    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* color = player->AddComponent<PlayerColor>();
    engine::GameObject* character = engine::GameObject::Create("Character");
    // Inactive while the components are added, so both users of the player's colour already have
    // it when the object is activated below.
    character->SetActive(false);
    character->transform().SetParent(&player->transform());
    character->AddComponent<engine::Animator>();
    character->AddComponent<CharacterFigure>()->_playerColor = color;
    character->AddComponent<CharacterColors>()->SetPlayerColor(color);
    character->SetActive(true);

    // Sums red and blue over a block 12 pixels wide and 20 high. The checks compare the two sums
    // with each other, so they don't depend on the exact brightness.
    auto sample = [&] {
        std::vector<uint8_t> rgba;
        // EXPECT, because ASSERT needs a void function and this lambda returns a pair.
        EXPECT_TRUE(engine::Renderer::ReadPixels(rgba));
        const int w = engine::Renderer::framebufferWidth(), h = engine::Renderer::framebufferHeight();
        long r = 0, b = 0;
        // The torso's region: the middle of the picture, a little above the centre.
        for (int y = h / 2 - 20; y < h / 2; ++y)
            for (int x = w / 2 - 6; x < w / 2 + 6; ++x) {
                // Four bytes per pixel, row after row: at width 120, pixel (54, 60) starts at (60
                // * 120 + 54) * 4 = 29016.
                const size_t i = (static_cast<size_t>(y) * w + x) * 4;
                r += rgba[i], b += rgba[i + 2];
            }
        return std::pair<long, long>{r, b};
    };
    engine.Step(2);
    auto [r0, b0] = sample();
    // A missing figure fails here too: on the black background both sums are 0, and 0 is not
    // greater than 0.
    EXPECT_GT(b0, 2 * r0);
    EXPECT_EQ(engine::Renderer::Instance().drawCallsLastFrame(), 1);
    color->SetColor(TessilColor::Red);
    // New frames have to be drawn before the second sample can show the new colour.
    engine.Step(2);
    auto [r1, b1] = sample();
    EXPECT_GT(r1, 2 * b1);
    engine::Window::Close();
}
