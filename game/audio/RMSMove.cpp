/*
 * Moves an object up and down around the position it had at Start. Start also fixes the strength
 * and looks up the MusicObserver, and Update then computes each position afresh from the start
 * position, so nothing drifts, but other changes to the local position are overwritten. The
 * visibility callbacks switch Update on and off.
 */
#include "game/audio/RMSMove.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/MusicObserver.h"
#include "game/audio/SoundRandom.h"

void RMSMove::Describe(engine::TypeInfo<RMSMove>& t) {
    t.Field("_strengthBase", &RMSMove::_strengthBase)
        .Field("_randomStrength", &RMSMove::_randomStrength)
        .Field("_offset", &RMSMove::_offset)
        .Field("_min", &RMSMove::_min)
        .Field("_max", &RMSMove::_max);
}
DICHROMA_COMPONENT(RMSMove)

void RMSMove::Start() {
    _startPos = transform().localPosition();
    _musicObserver = engine::Ref<MusicObserver>(MusicObserver::Instance());
    {
        SoundRandom::Scope scope;
        _strength = _strengthBase + engine::Random::Range(-_randomStrength / 2.0f, _randomStrength / 2.0f);
    }
    if (GetComponent<engine::MeshRenderer>() != nullptr) {
        _visibilityDriven = true;
        // Begins switched off and waits for OnBecameVisible.
        SetEnabled(false);
    }
}

void RMSMove::Update() {
    MusicObserver* observer = _musicObserver.Get();
    if (observer == nullptr) return;
    // The limits apply after the scaling, so they are distances. With offset 0.1, strength 2 and
    // limits 0 to 1, a loudness of 0.3 lifts by 0.8, and 0.6 would give 1.4 and is held at 1.
    // std::clamp requires _min not to exceed _max.
    const float lift = std::clamp((observer->FilteredRMS() + _offset) * _strength, _min, _max);
    transform().SetLocalPosition(_startPos + engine::Vector3{0.0f, lift, 0.0f});
}

void RMSMove::OnBecameVisible() {
    if (_visibilityDriven) SetEnabled(true);
}

void RMSMove::OnBecameInvisible() {
    if (_visibilityDriven) SetEnabled(false);
}
