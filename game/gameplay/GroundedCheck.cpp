/*
 * Turns collision callbacks into a dense array of touched objects and reports changes through
 * events. An enter fills or appends a record, an exit moves the last record into the gap, and the
 * getters read the record at count minus one. Separately, FixedUpdate runs a downward cast whose
 * result takes precedence in GroundNormal, and stores the body's velocity for the enter event to
 * pass on.
 */
#include "game/gameplay/GroundedCheck.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collision2D.h"

namespace {
// Tags longer than this would make a record's string allocate when it is reused.
constexpr size_t kReservedTagLength = 64;
}

void GroundedCheck::Awake() {
    _body = GetComponent<engine::Rigidbody2D>();
    for (CastHitInfo2D& record : _castHitInfo2D) {
        record.surfaceTag.reserve(kReservedTagLength);
    }
}

engine::Vector2 GroundedCheck::GroundNormal() const {
    // A cast hit counts even when no contact is recorded, so a non-zero normal does not prove
    // IsGrounded().
    if (_circleCastNormal) return *_circleCastNormal;
    if (_numberOfTouchingGrounds > 0) return _castHitInfo2D[_numberOfTouchingGrounds - 1].normal;
    return engine::Vector2{0.0f, 0.0f};
}

std::optional<std::string_view> GroundedCheck::GroundTag() const {
    if (_numberOfTouchingGrounds == 0) return std::nullopt;
    // The view points into the record's own string, so use it before a later contact rewrites or
    // moves the records.
    return std::string_view(_castHitInfo2D[_numberOfTouchingGrounds - 1].surfaceTag);
}

engine::Vector2 GroundedCheck::GroundHitPos() const {
    if (_numberOfTouchingGrounds == 0) return engine::Vector2{0.0f, 0.0f};
    return _castHitInfo2D[_numberOfTouchingGrounds - 1].pos;
}

void GroundedCheck::CastForGroundNormal() {
    if (!_body) return;
    engine::Vector2 origin = _body->position();
    int hits = engine::Physics2D::CircleCast(origin, _radius, engine::Vector2{0.0f, -1.0f},
                                             _groundNormalCheckDistance, _groundLayerMask, _raycastHits,
                                             kMaxCastHits);
    if (hits <= 0) {
        // Dropping the old normal lets GroundNormal fall back to the contact records.
        _circleCastNormal.reset();
        return;
    }
    // Most upward-facing normal wins; among equals the nearer (earlier) hit stays.
    engine::Vector2 best = _raycastHits[0].normal;
    for (int i = 1; i < hits; ++i) {
        if (_raycastHits[i].normal.y > best.y) best = _raycastHits[i].normal;
    }
    _circleCastNormal = best;
}

void GroundedCheck::FixedUpdate() {
    ++_physicsStepCounter;
    // The first cast runs on the second step, and its result also serves the step after it.
    if (_physicsStepCounter >= PHYSICS_UPDATE_SKIP) {
        _physicsStepCounter = 0;
        CastForGroundNormal();
    }
    if (_body) _prevBodyVelocity = _body->velocity();
}

int GroundedCheck::FindRecord(const engine::GameObject* object) const {
    for (int i = 0; i < _numberOfTouchingGrounds; ++i) {
        if (_castHitInfo2D[i].touchedObject.Get() == object) return i;
    }
    return -1;
}

void GroundedCheck::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) return;
    int index = FindRecord(other);
    // An object already listed skips this block: its point and normal are refreshed below, but its
    // tag stays and no enter event is raised.
    if (index < 0) {
        // With 16 records in use, a further object is ignored and raises no enter event.
        if (_numberOfTouchingGrounds >= kMaxNumberOfTouchingGrounds) return;
        index = _numberOfTouchingGrounds++;
        // A reused slot still holds its former object. Clearing it marks the record as new, so the
        // code below fills the tag and raises the event.
        _castHitInfo2D[index].touchedObject.Reset();
    }
    CastHitInfo2D& record = _castHitInfo2D[index];
    if (collision.contactCount > 0) {
        const engine::ContactPoint2D& contact = collision.GetContact(0);
        record.pos = contact.point;
        record.normal = contact.normal;
    }
    if (!record.touchedObject) {
        record.touchedObject = other;
        record.surfaceTag.assign(other->tag);
        GroundCollisionEnterEvent.Raise(record, _prevBodyVelocity, _numberOfTouchingGrounds);
    }
    // A listener may have changed the list; compare what is there now.
    if (_numberOfTouchingGrounds >= 2) {
        const std::string& firstTag = _castHitInfo2D[0].surfaceTag;
        // Comparing with the first tag is enough: if none differs from it, all are equal.
        for (int i = 1; i < _numberOfTouchingGrounds; ++i) {
            if (_castHitInfo2D[i].surfaceTag != firstTag) {
                TouchingMultipleSurfacesWithDifferentTagsEvent.Raise();
                break;
            }
        }
    }
}

void GroundedCheck::OnCollisionExit2D(const engine::Collision2D& collision) {
    int index = FindRecord(collision.gameObject);
    if (index < 0) {
        // Leaving an unlisted object still raises the event when the list is empty.
        if (_numberOfTouchingGrounds == 0) NotGroundedEvent.Raise();
        return;
    }
    int last = _numberOfTouchingGrounds - 1;
    // Keeps records 0 to count - 1 free of gaps, but not in contact order: leaving A in A, B, C
    // gives C, B, so the getters then report B.
    if (_numberOfTouchingGrounds >= 2 && index != last) {
        std::swap(_castHitInfo2D[index], _castHitInfo2D[last]);
    }
    --_numberOfTouchingGrounds;
    if (_numberOfTouchingGrounds == 0) NotGroundedEvent.Raise();
}

void GroundedCheck::Describe(engine::TypeInfo<GroundedCheck>& t) {
    t.Field("_groundLayerMask", &GroundedCheck::_groundLayerMask)
        .Field("_radius", &GroundedCheck::_radius)
        .Field("_groundNormalCheckDistance", &GroundedCheck::_groundNormalCheckDistance);
}

DICHROMA_COMPONENT(GroundedCheck)
