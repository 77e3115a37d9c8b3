#pragma once
// MusicObserver: how loud the music is and how its waveform goes, for scenery that moves with it
// (SpectrumMover, RMSMove). One per scene (MusicObserver::Instance()).
//
//   observer->Samples()      the observed source's latest 1024 output samples of channel 0
//   observer->Spectrum()     their spectrum (1024 bins, triangle window)
//   observer->RMS()          root mean square of the 1024 samples
//   observer->FilteredRMS()  RMS smoothed: rises at 10 per second, falls at 4 per second
// The first three are computed at most once per frame, on first use, so any number of movers share
// one read of each.
//
// The observed source is _audioSource when set in the scene data, else the AudioSource on the
// observer's own object; each frame its pitch follows the time scale, so it slows in slow motion and
// halts at time scale 0. Without either, the observer listens to MusicManager's source (the music)
// and leaves that one's pitch alone: pausing the game never freezes the music.
// A run that neither draws nor plays sound (headless, simulations) reads nothing: every value is 0.
#include <vector>

#include "engine/base/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
template <class T> class TypeInfo;
}

class MusicObserver : public Singleton<MusicObserver> {
public:
    static constexpr int kNumberOfSamples = 1024;
    static constexpr float kAttack = 10.0f;
    static constexpr float kRelease = 4.0f;

    static void Describe(engine::TypeInfo<MusicObserver>& t);

    const std::vector<float>& Spectrum();
    const std::vector<float>& Samples();
    float RMS();
    float FilteredRMS() const { return _filteredRMS; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::AudioSource* Observed() const;
    bool Listening();

    engine::Ref<engine::AudioSource> _audioSource;
    bool _ownsSource = false;
    bool _needsRefreshSpectrum = true;
    std::vector<float> _spectrum;
    bool _needsRefreshSamples = true;
    std::vector<float> _samples;
    bool _needsRefreshRMS = true;
    float _RMS = 0.0f;
    float _filteredRMS = 0.0f;
    bool _silent = false;
};
