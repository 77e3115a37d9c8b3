// Touchable: a screen element that takes part in touch hit testing like any drawn element but
// draws nothing (an invisible touch area, such as a half of the screen that jumps). It is an
// image whose colour is kept fully transparent; `raycastTarget` and the rectangle are scene data.
#pragma once

#include "engine/ui/UIImage.h"

namespace engine {
template <class T> class TypeInfo;
}

class Touchable : public engine::UIImage {
public:
    static void Describe(engine::TypeInfo<Touchable>& t);

    Touchable() { color.a = 0.0f; }
    void Awake() override { color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f}; }
};
