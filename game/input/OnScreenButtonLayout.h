// OnScreenButtonLayout: sizes an on-screen button's icon for the device in use: thumb-sized and
// clearly visible on a touch screen, small and faint in its corner on a desktop, where keys, a
// controller or the mouse play (InputDeviceInUse::TouchScreen). The icon keeps its anchor corner:
// it grows from the corner its anchors and `_margin` put it in.
//
// Fields (scene data): `_touchSize` (canvas units, 180), `_desktopSize` (84), `_touchAlpha` (0.55),
// `_desktopAlpha` (0.2), `_margin` (canvas units from the corner, 24). The element's RectTransform
// and UIImage are its own object's.
#pragma once

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class RectTransform;
class UIImage;
}

class OnScreenButtonLayout : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<OnScreenButtonLayout>& t);

    void Awake() override;
    void Update() override;

    // Lays the icon out for a touch screen or not (Update calls it; tests may too).
    void Apply(bool touchScreen);

    float _touchSize = 180.0f;
    float _desktopSize = 84.0f;
    float _touchAlpha = 0.55f;
    float _desktopAlpha = 0.2f;
    float _margin = 24.0f;

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::UIImage> _image;
    int _applied = -1;  // -1 none yet, 0 desktop, 1 touch
};
