/*
 * Measures the loudness, waveform and spectrum of the music for other code to read. LateUpdate
 * marks the cached values stale; the first getter call after that reads the source, and later
 * calls return the cache. Update asks for the RMS each frame and smooths it.
 */
#include "game/audio/MusicObserver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Spectrum.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/audio/MusicManager.h"

void MusicObserver::Describe(engine::TypeInfo<MusicObserver>& t) { t.Field("_audioSource", &MusicObserver::_audioSource); }
DICHROMA_COMPONENT(MusicObserver)

void MusicObserver::Awake() {
    if (!_audioSource) _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    // Decided once, after the lookup above; it settles which source is observed and whether Update
    // may set its pitch.
    _ownsSource = static_cast<bool>(_audioSource);
    // The source writes through a raw pointer, so both buffers need their full size before the
    // first read.
    _spectrum.assign(kNumberOfSamples, 0.0f);
    _samples.assign(kNumberOfSamples, 0.0f);
    (void)engine::Spectrum::Scratch(2 * kNumberOfSamples);  // the transform is made now, not in play
}

// Looked up at each call, so a MusicManager that appears later is still found.
engine::AudioSource* MusicObserver::Observed() const {
    if (_ownsSource) return _audioSource.Get();
    return MusicManager::IsSingletonAvailable() ? MusicManager::Instance()->audioSource() : nullptr;
}

// What the observer measures only ever moves scenery: a run that neither draws nor plays sound
// (headless, simulations, the bot) reads nothing, and so never decodes the music.
bool MusicObserver::Listening() {
    const bool listening = engine::Renderer::gpuAvailable() || engine::AudioDevice::output() != engine::AudioOutput::None;
    // Clears the values only when listening stops, not on every silent frame.
    if (!listening && !_silent) {
        std::fill(_spectrum.begin(), _spectrum.end(), 0.0f);
        std::fill(_samples.begin(), _samples.end(), 0.0f);
        _RMS = 0.0f;
        _filteredRMS = 0.0f;
    }
    _silent = !listening;
    return listening;
}

const std::vector<float>& MusicObserver::Spectrum() {
    // While nothing is listening the flag stays set, so the first call after listening resumes
    // reads fresh data.
    if (_needsRefreshSpectrum && Listening()) {
        if (engine::AudioSource* source = Observed())
            source->GetSpectrumData(_spectrum.data(), kNumberOfSamples, 0);
        else
            std::fill(_spectrum.begin(), _spectrum.end(), 0.0f);
        _needsRefreshSpectrum = false;
    }
    return _spectrum;
}

const std::vector<float>& MusicObserver::Samples() {
    if (_needsRefreshSamples && Listening()) {
        if (engine::AudioSource* source = Observed())
            source->GetOutputData(_samples.data(), kNumberOfSamples, 0);
        else
            std::fill(_samples.begin(), _samples.end(), 0.0f);
        _needsRefreshSamples = false;
    }
    return _samples;
}

float MusicObserver::RMS() {
    if (_needsRefreshRMS && Listening()) {
        // Goes through Samples() to share its one read per frame.
        const std::vector<float>& samples = Samples();
        float sum = 0.0f;
        for (float s : samples) sum += s * s;
        // If every sample is 0.5 or -0.5, the sum is 256, the mean 0.25 and the result 0.5.
        _RMS = std::sqrt(sum / static_cast<float>(kNumberOfSamples));
        _needsRefreshRMS = false;
    }
    return _RMS;
}

void MusicObserver::Update() {
    if (!Listening()) return;
    const float r = RMS();
    const float k = r > _filteredRMS ? kAttack : kRelease;
    // With a 0.02 s frame and a rising level, 0.2 of the gap is closed: from 0 towards 0.5 gives
    // 0.1. The limit of 1 prevents overshoot on long frames.
    _filteredRMS += (r - _filteredRMS) * std::min(engine::Time::deltaTime() * k, 1.0f);
    if (_ownsSource) {
        if (engine::AudioSource* source = _audioSource.Get()) source->SetPitch(engine::Time::timeScale());
    }
}

void MusicObserver::LateUpdate() {
    _needsRefreshSpectrum = true;
    _needsRefreshSamples = true;
    _needsRefreshRMS = true;
}
