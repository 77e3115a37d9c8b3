#pragma once
// AreaDetector: which AreaAffector regions the player is in.
//
// Every physics step it collects up to kMaxOverlaps shapes on _areaAffectorLayerMask that
// overlap a circle of _radius around the player's position, ORs their AreaAffector flags
// (a shape without one adds nothing) and raises AreaTypeMaskDidChangeEvent(newMask) when
// the combined flags changed.
#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {
class Collider2D;
template <class T> class TypeInfo;
}

class AreaDetector : public engine::Behaviour {
public:
    static constexpr int kMaxOverlaps = 10;

    static void Describe(engine::TypeInfo<AreaDetector>& t);

    int AreaTypeMask() const { return _areaTypeMask; }
    void SetAreaAffectorLayerMask(int mask) { _areaAffectorLayerMask = mask; }

    engine::Event<void(int)> AreaTypeMaskDidChangeEvent;

    void FixedUpdate() override;

private:
    int _areaAffectorLayerMask = 0;
    float _radius = 0.12f;
    int _areaTypeMask = 0;
    engine::Collider2D* _overlapBuffer[kMaxOverlaps]{};
};
