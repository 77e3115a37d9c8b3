/*
 * Fades messages through a single named sequence: PresentText and HideText lead to StartFade,
 * which stops the running fade, stores the message in `_nextText` and starts Fade. Fade begins
 * from the group's current alpha, so a fade that interrupts another continues without a jump.
 */
#include "game/hud/HUDFadeText.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"

namespace {
constexpr const char* kFadeSequenceName = "FadeText";
}

void HUDFadeText::Describe(engine::TypeInfo<HUDFadeText>& t) {
    t.Field("_text", &HUDFadeText::_text)
        .Field("_canvasGroup", &HUDFadeText::_canvasGroup)
        .Method("PresentText", &HUDFadeText::PresentText)
        .Method("HideText", &HUDFadeText::HideText);
}

DICHROMA_COMPONENT(HUDFadeText)

void HUDFadeText::Awake() {
    if (engine::UIText* text = _text.Get()) text->SetText("");
}

void HUDFadeText::ReserveText(size_t bytes) {
    _nextText.reserve(bytes);
    if (engine::UIText* text = _text.Get()) text->text.reserve(bytes);
}

bool HUDFadeText::IsFading() const { return IsSequenceRunning(kFadeSequenceName); }

void HUDFadeText::PresentText(std::string_view text) {
    engine::UIText* element = _text.Get();
    // A disabled element may still have a message waiting behind a running fade-out; stopping the
    // sequence keeps that message from appearing.
    if (text.empty() && (!element || !element->enabled())) {
        StopSequence(kFadeSequenceName);
        return;
    }
    StartFade(text);
}

void HUDFadeText::HideText() {
    engine::UIText* element = _text.Get();
    const bool shown = element && element->enabled();
    StopSequence(kFadeSequenceName);
    if (shown) StartFade("");
}

void HUDFadeText::StartFade(std::string_view text) {
    StopSequence(kFadeSequenceName);
    if (!gameObject().activeInHierarchy()) {
        // No sequence runs on an inactive object: the element takes its end state at once.
        if (engine::UIText* element = _text.Get()) {
            element->SetText(text);
            element->SetEnabled(!text.empty());
        }
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = text.empty() ? 0.0f : 1.0f;
        return;
    }
    // The next message waits in a buffer kept from fade to fade, so presenting one during play
    // allocates nothing once the buffer has held a message that long.
    _nextText.assign(text.data(), text.size());
    StartSequence(Fade(), kFadeSequenceName);
}

engine::Sequence HUDFadeText::Fade() {
    // A reference, not a copy: StartFade stops this sequence before it rewrites the buffer, so the
    // text stays the same for the whole fade.
    const std::string& text = _nextText;
    engine::UIText* element = _text.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!element || !group) co_return;
    // Held beside the raw pointers because either object can be destroyed during a wait; after
    // each wait these are checked before the pointers are used again.
    const engine::Ref<engine::UIText> elementRef = element;
    const engine::Ref<engine::CanvasGroup> groupRef = group;
    const engine::Color color = element->color;
    float alpha = group->alpha;
    // Fade out.
    while (alpha > 0.0f) {
        element->color = color;
        group->alpha = alpha;
        co_await engine::EndOfFrame{};
        if (!elementRef || !groupRef) co_return;
        // At 60 frames per second alpha falls by 0.05 a frame, so a full fade-out takes about 20
        // frames. Unscaled time keeps it moving while game time stands still.
        alpha -= kFadeRate * engine::Time::unscaledDeltaTime();
    }
    // The last step can pass below 0 and ends the loop before it is written, so the exact end
    // value is set here.
    group->alpha = 0.0f;
    element->SetText(text);
    // Hiding ends here with the element disabled, which is the state PresentText and HideText test
    // for.
    if (text.empty()) {
        element->SetEnabled(false);
        co_return;
    }
    element->SetEnabled(true);
    // Fade in.
    alpha = 0.0f;
    while (alpha < 1.0f) {
        element->color = color;
        group->alpha = alpha;
        co_await engine::EndOfFrame{};
        if (!elementRef || !groupRef) co_return;
        alpha += kFadeRate * engine::Time::unscaledDeltaTime();
    }
    element->color = color;
    group->alpha = 1.0f;
}
