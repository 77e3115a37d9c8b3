/*
 * Moves a point body in FixedUpdate and shows it in LateUpdate, which also runs the two clocks
 * that end the piece. FixedUpdate keeps the previous and the current position so that LateUpdate
 * can blend between them. Floor contact sets _disappearing, which starts LateUpdate's count;
 * LateUpdate later lowers _floorOffset, and the same floor clamp in FixedUpdate then lets the
 * piece sink. OnEnable resets this state for each reuse but leaves velocity, torque and draw
 * system to the spawner.
 */
#include "game/effects/GroundHitDebris.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/ObjectPool.h"
#include "game/effects/ProceduralMesh.h"
#include "game/effects/VisibilityChecker.h"
#include "game/gameplay/TimeManager.h"

void GroundHitDebris::Describe(engine::TypeInfo<GroundHitDebris>& t) {
    t.Field("_lifeTimeAfterGroundHit", &GroundHitDebris::_lifeTimeAfterGroundHit)
        .Field("_maxInvisibleTime", &GroundHitDebris::_maxInvisibleTime)
        .Field("_dissapearTime", &GroundHitDebris::_dissapearTime)
        .Field("_visibilityChecker", &GroundHitDebris::_visibilityChecker);
}

DICHROMA_COMPONENT(GroundHitDebris)

void GroundHitDebris::Awake() {
    // Size and colour are copied once here, so a later change to the mesh component does not reach
    // the drawn piece.
    if (const ProceduralMesh* look = GetComponent<ProceduralMesh>()) {
        _drawParams.SetStartSize(look->_size.x);
        _drawParams.SetStartColor(look->_color);
    }
    if (!_visibilityChecker) _visibilityChecker = GetComponent<VisibilityChecker>();
    if (VisibilityChecker* checker = _visibilityChecker.Get()) {
        checker->BecameVisibleEvent.Add(this, &GroundHitDebris::OnBecameVisibleEvent);
        checker->BecameInvisibleEvent.Add(this, &GroundHitDebris::OnBecameInvisibleEvent);
    }
}

void GroundHitDebris::OnDestroy() {
    if (VisibilityChecker* checker = _visibilityChecker.Get()) {
        checker->BecameVisibleEvent.Remove(this, &GroundHitDebris::OnBecameVisibleEvent);
        checker->BecameInvisibleEvent.Remove(this, &GroundHitDebris::OnBecameInvisibleEvent);
    }
}

void GroundHitDebris::OnEnable() {
    _pos = _prevPos = transform().localPosition();
    _disappearing = false;
    _floorOffset = kFloorOffset;
    _invisibleTime = 0.0f;
    _timeSinceGroundHit = 0.0f;
    // A parked piece heard no invisible report when it was switched off: it is unseen until the
    // renderer reports it again.
    _visible = false;
}

void GroundHitDebris::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    _prevPos = _pos;
    // The position moves with the old velocity before gravity changes it. With a step of 0.02 s,
    // gravity takes 0.2 off the vertical speed each time.
    _pos += _velocity * dt;
    _velocity.y -= kGravity * dt;
    if (_pos.y < _floorOffset) {
        _pos.y = _floorOffset;
        // Both vertical factors apply to a bounce: landing at -5 leaves 5 * 0.3 * 0.9 = 1.35
        // upwards. The damping below runs on every step that ends under the floor, so a piece
        // lying there keeps slowing down too.
        if (_velocity.y < 0.0f) _velocity.y = -_velocity.y * 0.3f;
        _velocity = engine::Vector3::Scale(_velocity, engine::Vector3{0.93f, 0.9f, 0.93f});
        _torque *= 0.93f;
        // Only the first contact starts the clock; restarting it at each bounce would keep a
        // resting piece alive for good.
        if (!_disappearing) {
            _disappearing = true;
            _timeSinceGroundHit = 0.0f;
        }
    }
}

void GroundHitDebris::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    const TimeManager* time = TimeManager::Instance();
    // Without a time manager the fraction is 1, which shows the latest physics position.
    const float f = time ? time->InterpolationParam() : 1.0f;
    transform().SetLocalPosition(_prevPos + (_pos - _prevPos) * f);
    const engine::Vector3 turn = _torque * dt;
    transform().SetLocalRotation(transform().localRotation() * engine::Quaternion::Euler(turn.x, turn.y, turn.z));
    if (_disappearing) {
        _timeSinceGroundHit += dt;
        if (_timeSinceGroundHit > _lifeTimeAfterGroundHit + _dissapearTime) {
            // Leave right after handing the object back, or the visibility test below could return
            // it a second time or Draw could emit it once more.
            ReturnToPool();
            return;
        }
        if (_timeSinceGroundHit > _lifeTimeAfterGroundHit) _floorOffset = kSunkFloorOffset;
    }
    if (!_visible) {
        _invisibleTime += dt;
        if (_invisibleTime > _maxInvisibleTime) {
            ReturnToPool();
            return;
        }
    }
    Draw();
}

void GroundHitDebris::Draw() {
    engine::ParticleSystem* system = _drawSystem.Get();
    if (!system) return;
    // Converts the rotation to axis and angle: w is the cosine of half the angle and s its sine,
    // so w = 0.7071 gives 2 * 45 = 90 degrees. The clamp keeps rounding from pushing w outside the
    // range acos accepts.
    const engine::Quaternion q = engine::Quaternion::Normalize(transform().rotation());
    const float w = engine::Mathf::Clamp(q.w, -1.0f, 1.0f);
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    _drawParams.SetPosition(transform().position());
    // Near zero rotation s vanishes and the division would blow up; any axis serves for such a
    // turn, so z is used.
    _drawParams.SetAxisOfRotation(s > 1e-5f ? engine::Vector3{q.x / s, q.y / s, q.z / s} : engine::Vector3{0, 0, 1});
    _drawParams.SetRotation(2.0f * std::acos(w) * engine::Mathf::kRad2Deg);
    system->Emit(_drawParams, 1);
}

void GroundHitDebris::ReturnToPool() {
    engine::PooledObject* marker = GetComponent<engine::PooledObject>();
    if (engine::ObjectPool* pool = marker ? marker->Pool() : nullptr)
        pool->Recycle(gameObject());
    else
        engine::Object::Destroy(&gameObject());
}
