// A highlighted or pressed control moves one place later among its siblings (drawn over the one
// after it), once per highlight; it re-arms when the state is neither.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "game/hud/BringHighlightToFront.h"
#include "game/hud/PulsingSelectableHighlight.h"

// Drives one button through hover, press, release and selection with scripted input, and reads its
// sibling index after each stage. Three cards share a canvas, but only A carries the component, so
// a change of A's index comes from its own state. The expected indices run 0, 1, 1, 1, 1, 2. The
// stages build on each other: each starts from the pointer position and selection left by the one
// before, so they cannot be reordered.
TEST(BringHighlightToFront, MovesOnePlaceLaterOncePerHighlight) {
    engine::HeadlessEngine engine;
    engine::ScriptedInput input;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* cards[3];
    for (int i = 0; i < 3; ++i) {
        cards[i] = engine::GameObject::Create(i == 0 ? "A" : i == 1 ? "B" : "C");
        cards[i]->transform().SetParent(&canvas->transform(), false);
        auto* rt = cards[i]->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        // With both anchors at the corner the offsets are plain positions: A covers x 100 to 200,
        // B 250 to 350 and C 400 to 500. The point (150, 150) therefore hits A alone.
        rt->SetOffsets({100.0f + 150.0f * static_cast<float>(i), 100}, {200.0f + 150.0f * static_cast<float>(i), 200});
        cards[i]->AddComponent<engine::UIImage>();
        cards[i]->AddComponent<engine::Button>();
    }
    cards[0]->AddComponent<BringHighlightToFront>();
    engine.Step(2);
    EXPECT_EQ(cards[0]->transform().GetSiblingIndex(), 0);

    input.MoveMouse({150, 150});  // pointing at A
    // Several frames with the pointer at rest show that the move happens on entering the state,
    // not on every frame spent in it.
    engine.Step(3);
    EXPECT_EQ(cards[0]->transform().GetSiblingIndex(), 1) << "one place later, once";
    input.Touch(1, engine::TouchPhase::Began, {150, 150});  // pressed while still highlighted: no second move
    engine.Step(2);
    EXPECT_EQ(cards[0]->transform().GetSiblingIndex(), 1);
    input.Touch(1, engine::TouchPhase::Ended, {150, 150});
    // This point is outside all three cards, so A loses the hover as well as the press.
    input.MoveMouse({900, 600});
    engine.Step(2);  // neither: re-armed
    cards[0]->GetComponent<engine::Button>()->Select();  // selected is not highlighted
    engine.Step(2);
    EXPECT_EQ(cards[0]->transform().GetSiblingIndex(), 1);
    input.MoveMouse({150, 150});
    engine.Step(2);
    EXPECT_EQ(cards[0]->transform().GetSiblingIndex(), 1) << "selection outranks the hover: still Selected";
    // The pointer has not moved since it was put on A, so dropping the selection alone turns the
    // state into highlighted and triggers the second move, to the last place.
    engine::EventSystem::SetSelectedGameObject(nullptr);
    engine.Step(2);
    EXPECT_EQ(cards[0]->transform().GetSiblingIndex(), 2) << "highlighted again: one more place";
}

// The event system's selection scales the element up and back.
TEST(PulsingSelectableHighlight, FollowsTheSelection) {
    engine::HeadlessEngine engine;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* card = engine::GameObject::Create("Card");
    card->transform().SetParent(&canvas->transform(), false);
    card->AddComponent<engine::RectTransform>();
    card->AddComponent<engine::Button>();
    card->AddComponent<PulsingSelectableHighlight>();
    // The component is already attached when the selection changes, and no frame is stepped before
    // either check, so the scale has to follow within the selection call.
    engine::EventSystem::SetSelectedGameObject(card);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, PulsingSelectableHighlight::kSelectedScale);
    engine::EventSystem::SetSelectedGameObject(nullptr);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
}
