#pragma once
// Spectrum: magnitudes of a block of samples under a triangle window (kissfft's real transform),
// for AudioSource::GetSpectrumData. Main thread only; the transforms and the scratch room are made
// once per size and kept, so computing allocates nothing after the first call of a size.
//
//   float* in = Spectrum::Scratch(2048);      // room for the input samples
//   Spectrum::Compute(in, 2048, out);         // out: 1024 magnitudes; bin k is k × rate / 2048 Hz
//
// Scaled so that a full-scale sine on a bin's centre reads 0.5 there (the window's coherent gain).
namespace engine {

class Spectrum {
public:
    // Output sizes (half the input) that are powers of two from 64 to 8192.
    static bool IsSupportedSize(int bins);
    static float* Scratch(int samples);
    // samples: 2 × bins values (overwritten); out: bins magnitudes.
    static void Compute(float* samples, int sampleCount, float* out);
};

}  // namespace engine
