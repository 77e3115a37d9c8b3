/*
 * Switches an on-screen icon between two sets of size and opacity. Awake looks up the rectangle
 * and image on the same object; Update then passes the current touch screen state to Apply, which
 * lays the icon out when that state differs from the last one applied.
 */
#include "game/input/OnScreenButtonLayout.h"

#include <algorithm>

#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/input/InputDeviceInUse.h"

void OnScreenButtonLayout::Describe(engine::TypeInfo<OnScreenButtonLayout>& t) {
    t.Field("_touchSize", &OnScreenButtonLayout::_touchSize)
        .Field("_desktopSize", &OnScreenButtonLayout::_desktopSize)
        .Field("_touchAlpha", &OnScreenButtonLayout::_touchAlpha)
        .Field("_desktopAlpha", &OnScreenButtonLayout::_desktopAlpha)
        .Field("_margin", &OnScreenButtonLayout::_margin);
}

DICHROMA_COMPONENT(OnScreenButtonLayout)

void OnScreenButtonLayout::Awake() {
    _rect = GetComponent<engine::RectTransform>();
    _image = GetComponent<engine::UIImage>();
}

void OnScreenButtonLayout::Update() { Apply(InputDeviceInUse::TouchScreen()); }

void OnScreenButtonLayout::Apply(bool touchScreen) {
    const int wanted = touchScreen ? 1 : 0;
    // `_applied` starts at -1, which matches neither state, so the first call lays the icon out.
    if (wanted == _applied) return;
    _applied = wanted;
    const float size = touchScreen ? _touchSize : _desktopSize;
    if (engine::RectTransform* rect = _rect.Get()) {
        // Anchored at a corner (anchorMin == anchorMax): the icon sits `_margin` in from it.
        const float sx = rect->anchorMin.x < 0.5f ? 1.0f : -1.0f;
        const float sy = rect->anchorMin.y < 0.5f ? 1.0f : -1.0f;
        // `a` is the corner nearest the anchor, `b` the far one. Anchored right with margin 24 and
        // size 180, their x values are -24 and -204, so min and max are needed to put -204 in the
        // lower offset.
        const engine::Vector2 a(sx * _margin, sy * _margin);
        const engine::Vector2 b(sx * (_margin + size), sy * (_margin + size));
        rect->SetOffsets(engine::Vector2(std::min(a.x, b.x), std::min(a.y, b.y)),
                         engine::Vector2(std::max(a.x, b.x), std::max(a.y, b.y)));
    }
    if (engine::UIImage* image = _image.Get()) image->color.a = touchScreen ? _touchAlpha : _desktopAlpha;
}
