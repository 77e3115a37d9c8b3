#pragma once
// HUDTopBar: the clock of the head-up display: seconds and hundredths of the level clock, in one
// reused text buffer (no allocation per refresh).
//
//   SetElapsedTime(seconds)   shows the time as "SS.hh": at least two digits of whole seconds,
//                             no minutes field (7.5 → "07.50", 63.456 → "63.46", 125 → "125.00");
//                             the hundredths are rounded to the nearest, ties to even, and never
//                             show more than two digits (9.999 → "09.99")
//   SetHide(b)                hides (true) or shows both the clock text and the clock icon
//   Hide()                    the last value set
//   Text()                    the text last shown
// A negative or not-a-number time shows 00.00; times beyond the range of an int show the largest.
//
// Fields (scene data): `_timeText` (the clock text), `_timeImage` (the clock icon), `_bestTime`
// (kept for the scene data, not shown).
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/util/TextBuffer.h"

namespace engine {
template <class T> class TypeInfo;
class UIImage;
class UIText;
}

class HUDTopBar : public engine::Behaviour {
public:
    static constexpr int kTextCapacity = 15;

    static void Describe(engine::TypeInfo<HUDTopBar>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void SetElapsedTime(float seconds);
    void SetHide(bool hide);
    bool Hide() const { return _hide; }
    std::string_view Text() const { return _stringBuilder.View(); }

    // Writes the clock text for `seconds` into `buffer` (cleared first).
    static void FormatTime(float seconds, TextBuffer& buffer);

    engine::Ref<engine::UIText> _timeText;
    engine::Ref<engine::UIImage> _timeImage;
    float _bestTime = 0.0f;

private:
    TextBuffer _stringBuilder{kTextCapacity};
    bool _hide = false;
};
