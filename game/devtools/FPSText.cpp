/*
 * Counts frames and sums their real durations until the interval of game time runs out, then shows
 * frames divided by seconds and starts again. Because the countdown follows the time scale, the
 * figure stands still while game time is stopped.
 */
#include "game/devtools/FPSText.h"

#include <fmt/format.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIText.h"

void FPSText::Describe(engine::TypeInfo<FPSText>& t) {
    t.Field("_updateInterval", &FPSText::_updateInterval).Field("_text", &FPSText::_text);
}

DICHROMA_COMPONENT(FPSText)

void FPSText::Awake() {
    if (!_text) _text = gameObject().GetComponent<engine::UIText>();
}

void FPSText::Start() { _timeleft = _updateInterval; }

void FPSText::Update() {
    _timeleft -= engine::Time::deltaTime();
    _accum += engine::Time::unscaledDeltaTime();
    ++_frames;
    if (_timeleft > kRoundingAllowance) return;
    // Formatted into a buffer on the stack: SetText then copies without allocating.
    char line[48];
    // For example, 30 frames that took 0.5 real seconds give 60.00; a zero sum gives 0 instead of
    // a division by zero.
    const float fps = _accum > 0 ? static_cast<float>(_frames) / _accum : 0.0f;
    const auto end = fmt::format_to_n(line, sizeof line - 1, "{:.2f} FPS", fps).out;
    if (engine::UIText* text = _text.Get()) text->SetText(std::string_view(line, static_cast<size_t>(end - line)));
    _accum = 0;
    _frames = 0;
    _timeleft = _updateInterval;
}
