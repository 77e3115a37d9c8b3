/*
 * Rounds a position to an offset grid one axis at a time; Apply reads and writes it in the same
 * space, local or world.
 */
#include "game/effects/Snap.h"

#include <cmath>

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void Snap::Describe(engine::TypeInfo<Snap>& t) {
    t.Field("snap", &Snap::snap)
        .Field("offset", &Snap::offset)
        .Field("useLocalPosition", &Snap::useLocalPosition)
        .Field("disableSnapping", &Snap::disableSnapping);
}

DICHROMA_COMPONENT(Snap)

engine::Vector3 Snap::Snapped(engine::Vector3 p, engine::Vector3 grid, engine::Vector3 offset) {
    // The offset is taken off before rounding and put back after: v = 3.3, g = 0.5, o = 0.1 gives
    // 6.4, then 6, then 3.1.
    auto axis = [](float v, float g, float o) { return g == 0.0f ? v : std::nearbyint((v - o) / g) * g + o; };
    return {axis(p.x, grid.x, offset.x), axis(p.y, grid.y, offset.y), axis(p.z, grid.z, offset.z)};
}

void Snap::Apply() {
    if (disableSnapping) return;
    if (useLocalPosition)
        transform().SetLocalPosition(Snapped(transform().localPosition(), snap, offset));
    else
        transform().SetPosition(Snapped(transform().position(), snap, offset));
}
