/*
 * Writes the framebuffer's size once, in Awake, so a later resize leaves the text unchanged. An
 * assigned text is preferred to the object's own, and with neither nothing is written.
 */
#include "game/devtools/ShowResolution.h"

#include <fmt/format.h>

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIText.h"

void ShowResolution::Describe(engine::TypeInfo<ShowResolution>& t) { t.Field("_text", &ShowResolution::_text); }

DICHROMA_COMPONENT(ShowResolution)

void ShowResolution::Awake() {
    if (!_text) _text = gameObject().GetComponent<engine::UIText>();
    if (engine::UIText* text = _text.Get())
        text->SetText(fmt::format("{} x {}", engine::Renderer::framebufferWidth(), engine::Renderer::framebufferHeight()));
}
