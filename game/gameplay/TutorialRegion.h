// TutorialRegion: a horizontal stretch of a tutorial level. While the player is inside it
// (x strictly between the region's x and x + `_width`, world units) the game eases to the
// region's `_timeScale` and the tutorial reacts to its `_ID` (Tutorial.h).
//
// The region's x is its own object's world position. Regions are children of a
// RangeRegionManager; level maps place them as `TutorialRegion` objects (docs/levels.md).
//
// Fields (scene data): `_ID` (what the region teaches, e.g. "TapToJump"), `_width` (1),
// `_timeScale` (1: normal speed).
#pragma once

#include <string>

#include "engine/base/Component.h"

namespace engine {
template <class T> class TypeInfo;
}

class TutorialRegion : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<TutorialRegion>& t);
    bool ReceivesFrameCalls() const override { return false; }

    // The region's left edge, world units.
    float X() const;
    // Strictly inside: a player exactly on either edge is outside.
    bool Contains(float x) const;

    std::string _ID;
    float _width = 1.0f;
    float _timeScale = 1.0f;
};
