/*
 * Marks a span of the level by its left edge and width.
 */
#include "game/gameplay/TutorialRegion.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void TutorialRegion::Describe(engine::TypeInfo<TutorialRegion>& t) {
    t.Field("_ID", &TutorialRegion::_ID)
        .Field("_width", &TutorialRegion::_width)
        .Field("_timeScale", &TutorialRegion::_timeScale);
}

DICHROMA_COMPONENT(TutorialRegion)

float TutorialRegion::X() const { return transform().position().x; }

// With the left edge at 10 and width 4, 10.5 is inside while 10 and 14 are outside; a zero or
// negative width contains nothing.
bool TutorialRegion::Contains(float x) const {
    const float left = X();
    return left < x && x < left + _width;
}
