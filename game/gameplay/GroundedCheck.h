#pragma once
// GroundedCheck: the list of surfaces the player's body touches right now.
//
// Every solid contact counts as ground, whatever its layer or orientation (floors, walls
// and ceilings alike); consumers tell them apart by GroundNormal. A short downward circle
// cast every second physics step gives a steadier floor normal than the contact points.
//
//   IsGrounded()                 at least one surface touched
//   GroundNormal()               cast normal if the last cast hit, else the normal of the
//                                latest contact record, else (0, 0)
//   GroundTag()                  tag of the latest contact record, or no value
//   GroundHitPos()               first contact point of the latest record, or (0, 0)
//   NumberOfTouchingGrounds()    0..kMaxNumberOfTouchingGrounds
//
//   GroundCollisionEnterEvent(record, velocityBeforeImpact, numberOfTouchingGrounds)
//                                a new surface was touched; the record is reused later, so a
//                                listener must not keep it beyond the call
//   TouchingMultipleSurfacesWithDifferentTagsEvent()
//                                on any contact begin while two touched surfaces differ in tag
//   NotGroundedEvent()           the last touched surface was left
//
// No allocation per step or contact: the 16 records and the 8-hit cast buffer are made once.
#include <optional>
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/CastHitInfo2D.h"

namespace engine {
template <class T> class TypeInfo;
}

class GroundedCheck : public engine::Behaviour {
public:
    static constexpr int kMaxNumberOfTouchingGrounds = 16;
    static constexpr int PHYSICS_UPDATE_SKIP = 2;
    static constexpr int kMaxCastHits = 8;

    static void Describe(engine::TypeInfo<GroundedCheck>& t);

    bool IsGrounded() const { return _numberOfTouchingGrounds > 0; }
    engine::Vector2 GroundNormal() const;
    std::optional<std::string_view> GroundTag() const;
    engine::Vector2 GroundHitPos() const;
    int NumberOfTouchingGrounds() const { return _numberOfTouchingGrounds; }
    // The current contact records, 0..NumberOfTouchingGrounds()-1 (read-only view for tools).
    const CastHitInfo2D& Record(int index) const { return _castHitInfo2D[index]; }
    std::optional<engine::Vector2> CircleCastNormal() const { return _circleCastNormal; }

    engine::Event<void(const CastHitInfo2D&, engine::Vector2, int)> GroundCollisionEnterEvent;
    engine::Event<void()> TouchingMultipleSurfacesWithDifferentTagsEvent;
    engine::Event<void()> NotGroundedEvent;

    // Scene-data setters for code-built players.
    void SetGroundLayerMask(int mask) { _groundLayerMask = mask; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    int FindRecord(const engine::GameObject* object) const;
    void CastForGroundNormal();

    int _groundLayerMask = ~0;
    float _radius = 0.075f;
    float _groundNormalCheckDistance = 0.01f;
    engine::Ref<engine::Rigidbody2D> _body;
    int _numberOfTouchingGrounds = 0;
    CastHitInfo2D _castHitInfo2D[kMaxNumberOfTouchingGrounds];
    engine::RaycastHit2D _raycastHits[kMaxCastHits];
    std::optional<engine::Vector2> _circleCastNormal;
    engine::Vector2 _prevBodyVelocity{};
    int _physicsStepCounter = 0;
};
