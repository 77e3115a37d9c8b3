#pragma once
// PSSortingLayer: a scene-data marker of a 2D sorting layer for a particle system. Drawing here
// sorts by depth and render queue, so it does nothing while the game runs; it keeps the
// designer's values (`sortingLayerName`, `sortingOrder`) for tools.
#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class PSSortingLayer : public engine::Component {
public:
    static void Describe(engine::TypeInfo<PSSortingLayer>& t);
    std::string sortingLayerName;
    int sortingOrder = 0;
};
