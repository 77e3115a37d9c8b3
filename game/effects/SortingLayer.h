#pragma once
// SortingLayer: a scene-data marker of a 2D sorting layer for a renderer (PSSortingLayer is the
// same for a particle system). Drawing here sorts by depth and render queue, so it does nothing
// while the game runs; it keeps the designer's values (`sortingLayerName`, `sortingOrder`).
#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class SortingLayer : public engine::Component {
public:
    static void Describe(engine::TypeInfo<SortingLayer>& t);
    std::string sortingLayerName;
    int sortingOrder = 0;
};
