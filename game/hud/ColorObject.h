#pragma once
// ColorObject: a colour kept as a data asset, so that several screens share one button colour.
// In scene data a field of this type is {"color": [r, g, b, a]} or {"asset": "Name"} (a JSON
// asset holding {"color": ...}).
#include "engine/base/Math.h"

namespace engine {
template <class T> class TypeInfo;
}

struct ColorObject {
    static void Describe(engine::TypeInfo<ColorObject>& t);

    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
