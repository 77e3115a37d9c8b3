/*
 * Offsets an object's local height by one music sample per frame. Start fixes the base position
 * and the sample index that Update reads; with a mesh renderer present, the visibility callbacks
 * then switch Update on and off.
 */
#include "game/audio/SpectrumMover.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/MusicObserver.h"
#include "game/audio/SoundRandom.h"

void SpectrumMover::Describe(engine::TypeInfo<SpectrumMover>& t) {
    t.Field("_sampleNumber", &SpectrumMover::_sampleNumber)
        .Field("_randomSampleNumber", &SpectrumMover::_randomSampleNumber)
        .Field("_strength", &SpectrumMover::_strength);
}
DICHROMA_COMPONENT(SpectrumMover)

void SpectrumMover::Start() {
    _startPos = transform().localPosition();
    _musicObserver = engine::Ref<MusicObserver>(MusicObserver::Instance());
    if (GetComponent<engine::MeshRenderer>() != nullptr) {
        _visibilityDriven = true;
        // Stays off until OnBecameVisible enables it.
        SetEnabled(false);
    }
    if (_randomSampleNumber) {
        SoundRandom::Scope scope;
        _sampleNumber = engine::Random::Range(0, MusicObserver::kNumberOfSamples);
    }
    // Update indexes without a check, so a configured number is forced into range here: 2000
    // becomes 1023.
    _sampleNumber = std::clamp(_sampleNumber, 0, MusicObserver::kNumberOfSamples - 1);
}

void SpectrumMover::Update() {
    MusicObserver* observer = _musicObserver.Get();
    if (observer == nullptr) return;
    const float sample = observer->Samples()[static_cast<size_t>(_sampleNumber)];
    // Added to the stored start, not to the current position, so offsets do not accumulate.
    transform().SetLocalPosition(_startPos + engine::Vector3{0.0f, sample * _strength, 0.0f});
}

void SpectrumMover::OnBecameVisible() {
    if (_visibilityDriven) SetEnabled(true);
}

void SpectrumMover::OnBecameInvisible() {
    if (_visibilityDriven) SetEnabled(false);
}
