// RangeRegionManager: the row of tutorial regions of a level: the TutorialRegion of each direct
// child of its object, collected in child order at creation (children without one are skipped).
//
//   RangeRegionForPosition(x)   the first region in that order with region.x < x < region.x + width,
//                               or nullptr (overlapping regions: the earlier child wins)
#pragma once

#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
}

class TutorialRegion;

class RangeRegionManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RangeRegionManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;

    TutorialRegion* RangeRegionForPosition(float x) const;
    int regionCount() const { return static_cast<int>(_regions.size()); }

    std::vector<engine::Ref<TutorialRegion>> _regions;
};
