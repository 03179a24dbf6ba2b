// Keeps a loud mix from clipping.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace vantor {

// Turns the volume down at once when a peak would pass the ceiling, and back up over about a quarter
// of a second. A mix that stays below the ceiling is left as it is.
class Limiter {
public:
    static constexpr float ceiling = 0.97f;

    // Left and right in turn.
    void process(std::span<float> samples) {
        constexpr float decayPerFrame = 0.9999f;
        for (; samples.size() >= 2; samples = samples.subspan(2)) {
            peak_ = std::max({ceiling, peak_ * decayPerFrame, std::abs(samples[0]), std::abs(samples[1])});
            for (float& sample : samples.first(2)) sample *= ceiling / peak_;
        }
    }

private:
    float peak_ = ceiling;
};

}  // namespace vantor
