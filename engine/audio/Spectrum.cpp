#include "engine/audio/Spectrum.h"

#include <kiss_fftr.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

struct Plan {
    int samples = 0;
    kiss_fftr_cfg cfg = nullptr;
    std::vector<float> input;
    std::vector<float> window;
    std::vector<kiss_fft_cpx> output;
};

// One plan per power of two (index = log2 of the sample count), made on first use.
Plan& PlanFor(int samples) {
    static Plan plans[15];
    int index = 0;
    while ((1 << index) < samples) ++index;
    Plan& plan = plans[index];
    if (plan.cfg == nullptr) {
        plan.samples = samples;
        plan.cfg = kiss_fftr_alloc(samples, 0, nullptr, nullptr);
        plan.input.assign(static_cast<size_t>(samples), 0.0f);
        // Triangle window: 0 at both ends, 1 in the middle.
        plan.window.resize(static_cast<size_t>(samples));
        const float half = static_cast<float>(samples) / 2.0f;
        for (int i = 0; i < samples; ++i)
            plan.window[static_cast<size_t>(i)] = 1.0f - std::fabs((static_cast<float>(i) + 0.5f - half) / half);
        plan.output.assign(static_cast<size_t>(samples / 2 + 1), kiss_fft_cpx{0, 0});
    }
    return plan;
}

}  // namespace

bool Spectrum::IsSupportedSize(int bins) { return bins >= 64 && bins <= 8192 && (bins & (bins - 1)) == 0; }

float* Spectrum::Scratch(int samples) { return PlanFor(samples).input.data(); }

void Spectrum::Compute(float* samples, int sampleCount, float* out) {
    Plan& plan = PlanFor(sampleCount);
    const int n = sampleCount;
    for (int i = 0; i < n; ++i) plan.input[static_cast<size_t>(i)] = samples[i] * plan.window[static_cast<size_t>(i)];
    kiss_fftr(plan.cfg, plan.input.data(), plan.output.data());
    // A sine of amplitude A gives |X| = A × n/2 × (window mean 0.5); divide by n/2.
    const float scale = 2.0f / static_cast<float>(n);
    for (int k = 0; k < n / 2; ++k) {
        const kiss_fft_cpx& c = plan.output[static_cast<size_t>(k)];
        out[k] = std::sqrt(c.r * c.r + c.i * c.i) * scale;
    }
}

}  // namespace engine
