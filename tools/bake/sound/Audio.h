// Sample buffers, and the few things that every stage does with them.
#pragma once

#include <cmath>
#include <vector>

namespace vantor::bake {

constexpr int sampleRate = 44100;

using Samples = std::vector<float>;
using Audio = std::vector<Samples>;  // one or two channels of equal length

inline size_t sampleCount(double seconds) {
    return static_cast<size_t>(std::llround(seconds * sampleRate));
}

inline double fromDecibels(double decibels) {
    return std::pow(10, decibels / 20);
}

float peakOf(const Samples& samples);
void scale(Samples& samples, double factor);

// The RMS level of the loudest stretch of `seconds`, without the deep bass that small speakers drop.
double loudnessOf(const Audio& audio, double seconds);

// A two-pole state-variable filter, which stays stable while its frequency is swept.
class Filter {
public:
    struct Bands {
        double band, high;
    };

    explicit Filter(double hertz, double q = 0.707) : damping_(1 / q) { tune(hertz); }
    void tune(double hertz);
    Bands step(double input);

private:
    double damping_;
    double slope_ = 0;
    double band_ = 0;
    double low_ = 0;
};

}  // namespace vantor::bake
