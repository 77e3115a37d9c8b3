#pragma once
// LateColorSwitchBoost: a forward push for switching to the floor's colour just before
// landing on it.
//
// On a colour change (initial ones too) the boost is re-armed; standing on an upward-facing
// surface (normal more than 90° from gravity) that fits the new colour gives the full
// _boost at once. On a new contact within _maxTimeBeforeTouch of the last switch, with an
// upward-facing surface whose tag fits the colour, the push is
// _boost × (1 − (t / _maxTimeBeforeTouch)²). At most one push per switch; each raises
// LateColorSwitchBoostEvent. Pushes go through PlayerMovement::BoostVelocity.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/TessilColor.h"

class GroundedCheck;
class PlayerMovement;
class PlayerColor;

namespace engine {
template <class T> class TypeInfo;
}

class LateColorSwitchBoost : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LateColorSwitchBoost>& t);

    engine::Event<void()> LateColorSwitchBoostEvent;

    void Awake() override;
    void OnDestroy() override;

private:
    bool GroundFacesUp() const;
    void OnPlayerColorDidChange(TessilColor color, bool initialChange);
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 velocityBeforeImpact, int count);

    engine::Ref<GroundedCheck> _groundedCheck;
    engine::Ref<PlayerMovement> _playerMovement;
    engine::Ref<PlayerColor> _playerColor;
    float _boost = 1.7f;
    float _maxTimeBeforeTouch = 0.15f;
    bool _needColorSwitchForNextBoost = false;
};
