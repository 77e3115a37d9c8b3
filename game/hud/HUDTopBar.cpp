#include "game/hud/HUDTopBar.h"

#include <cmath>
#include <cstdint>

#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/util/StringBuilderExtension.h"

void HUDTopBar::Describe(engine::TypeInfo<HUDTopBar>& t) {
    t.Field("_timeText", &HUDTopBar::_timeText)
        .Field("_timeImage", &HUDTopBar::_timeImage)
        .Field("_bestTime", &HUDTopBar::_bestTime)
        .Method("SetHide", &HUDTopBar::SetHide);
}

DICHROMA_COMPONENT(HUDTopBar)

void HUDTopBar::FormatTime(float seconds, TextBuffer& buffer) {
    // The largest whole number of seconds kept: a float beyond it has no hundredths anyway.
    constexpr float kMaxSeconds = 2147483520.0f;  // the largest float below 2^31
    if (!(seconds > 0.0f)) seconds = 0.0f;  // also NaN
    if (seconds > kMaxSeconds) seconds = kMaxSeconds;
    const float whole = std::floor(seconds);
    const int32_t s = static_cast<int32_t>(whole);
    buffer.Clear();
    if (s <= 9) buffer.Append('0');
    StringBuilderExtension::AppendNumber(buffer, s);
    buffer.Append('.');
    // Rounded in the current (default) rounding mode: to the nearest, ties to even.
    int32_t h = static_cast<int32_t>(std::nearbyint((seconds - whole) * 100.0f));
    if (h < 0) h = 0;
    if (h > 99) h = 99;
    if (h <= 9) buffer.Append('0');
    StringBuilderExtension::AppendNumber(buffer, h);
}

void HUDTopBar::SetElapsedTime(float seconds) {
    FormatTime(seconds, _stringBuilder);
    if (engine::UIText* text = _timeText.Get()) text->SetText(_stringBuilder.View());
}

void HUDTopBar::SetHide(bool hide) {
    _hide = hide;
    if (engine::UIText* text = _timeText.Get()) text->SetEnabled(!hide);
    if (engine::UIImage* image = _timeImage.Get()) image->SetEnabled(!hide);
}
