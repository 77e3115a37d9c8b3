#pragma once
// Snap: a level-editing aid. Outside the running game (editor tools call Apply) it snaps its
// object's position (local with useLocalPosition, else world) to a grid of size `snap` plus
// `offset`, per axis, rounding halves to even; an axis whose grid size is 0 is left alone, and
// `disableSnapping` turns it off. While the game runs it does nothing.
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T>
class TypeInfo;
}

class Snap : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Snap>& t);
    bool ReceivesFrameCalls() const override { return false; }
    // The grid point nearest `p` (halves to even), per axis with a non-zero grid size.
    static engine::Vector3 Snapped(engine::Vector3 p, engine::Vector3 grid, engine::Vector3 offset);
    // Snaps the object now (tools, never the running game).
    void Apply();

    engine::Vector3 snap{1.0f, 1.0f, 1.0f};
    engine::Vector3 offset{};
    bool useLocalPosition = false;
    bool disableSnapping = false;
};
