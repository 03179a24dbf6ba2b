// The one source of chance.
#pragma once

#include <cstdint>
#include <random>

namespace vantor {

// Gives the same numbers for the same seed with any standard library, which the distributions of
// <random> do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    double next() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }

private:
    std::mt19937_64 engine_;
};

}  // namespace vantor
