/*
 * Measures and scales sample buffers, and runs the filter through which loudness is measured.
 */
#include "tools/bake/sound/Audio.h"

#include <algorithm>
#include <numbers>

namespace vantor::bake {
namespace {

constexpr double deepBassHertz = 110;

}  // namespace

float peakOf(const Samples& samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

void scale(Samples& samples, double factor) {
    for (float& sample : samples) sample *= static_cast<float>(factor);
}

// Sums the filtered power of all channels in a sliding window. A sound shorter than the window is
// still divided by the whole of it: one that fills a quarter measures half its own RMS. `seconds`
// must come to at least one sample.
double loudnessOf(const Audio& audio, double seconds) {
    std::vector<double> power(audio.front().size());
    for (const Samples& channel : audio) {
        Filter filter(deepBassHertz);
        for (size_t i = 0; i < power.size(); ++i) {
            const double heard = filter.step(channel[i]).high;
            power[i] += heard * heard;
        }
    }
    const size_t window = sampleCount(seconds);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < power.size(); ++i) {
        sum += power[i] - (i >= window ? power[i - window] : 0);
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / static_cast<double>(window * audio.size()));
}

// Leaves the filter's memory alone, so it can be called between steps. `hertz` must stay below
// half the sample rate, where the tangent runs off to infinity.
void Filter::tune(double hertz) {
    slope_ = std::tan(std::numbers::pi * hertz / sampleRate);
}

Filter::Bands Filter::step(double input) {
    // Keeps a dying filter out of the denormal numbers, which are many times slower.
    constexpr double floor = 1e-20;
    const double high =
        (input + floor - (damping_ + slope_) * band_ - low_) / (1 + slope_ * (damping_ + slope_));
    // `band_` and `low_` are memories, not outputs: `high` needs both from the step before, and
    // `low_` moves by the new `band`.
    const double band = slope_ * high + band_;
    band_ = band + slope_ * high;
    low_ += 2 * slope_ * band;
    return {band, high};
}

}  // namespace vantor::bake
