#include "tools/bake/sound/Layers.h"

#include <algorithm>
#include <numbers>
#include <random>

namespace vantor::bake {
namespace {

constexpr double turn = 2 * std::numbers::pi;

// From 0 to 1. The standard distributions differ between libraries; the engine does not.
double chance(std::mt19937& random) {
    return static_cast<double>(random()) / std::mt19937::max();
}

double between(double from, double to, double share) {
    return from * std::pow(to / from, share);
}

double shareOf(size_t index, size_t count) {
    return static_cast<double>(index) / static_cast<double>(count);
}

// A sine that glides over `count` samples from `start`, and dies away faster the greater `damping` is.
struct Partial {
    size_t start = 0, count = 0;
    double from = 0, to = 0;
    double level = 1, damping = 0;

    void addTo(Samples& samples) const {
        if (std::max(from, to) > sampleRate * 0.4) return;
        const double glide = between(1, to / from, shareOf(1, count));
        const double fall = std::exp(-damping * shareOf(1, count));
        double phase = 0, hertz = from, amplitude = level;
        for (size_t i = start; i < std::min(start + count, samples.size()); ++i) {
            samples[i] += static_cast<float>(amplitude * std::sin(phase));
            phase += turn * hertz / sampleRate;
            hertz *= glide;
            amplitude *= fall;
        }
    }
};

void addNoise(Samples& samples, const Layer& layer, std::mt19937& random) {
    constexpr double crackleFall = 0.992;
    // Two filters in a row: one alone lets so much treble by that everything hisses.
    Filter first(layer.from, layer.q), second(layer.from, layer.q);
    double level = 1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (layer.rate > 0)
            level = chance(random) < layer.rate / sampleRate ? chance(random) : level * crackleFall;
        const double hertz = between(layer.from, layer.to, shareOf(i, samples.size()));
        first.tune(hertz);
        second.tune(hertz);
        const double white = level * (2 * chance(random) - 1);
        // A band of white noise gains power as it rises; the square root evens a sweep out.
        samples[i] = static_cast<float>(second.step(first.step(white).band).band / std::sqrt(hertz));
    }
}

void addMetal(Samples& samples, const Layer& layer) {
    // The near pairs beat against each other, as in a real gong.
    constexpr double overtones[] = {1, 1.007, 1.52, 2.03, 2.41, 2.43, 2.98, 3.76, 4.53, 5.41, 6.8, 8.21};
    for (double ratio : overtones) {
        Partial{0, samples.size(), layer.from * ratio, layer.to * ratio, std::pow(ratio, -0.6), ratio - 1}
            .addTo(samples);
    }
}

void addDrops(Samples& samples, const Layer& layer, std::mt19937& random) {
    constexpr double dropSeconds = 0.09, dropDamping = 6;
    for (double time = 0; time < layer.length; time += (0.3 + 1.4 * chance(random)) / layer.rate) {
        const double hertz = between(layer.from, layer.to, chance(random));
        const double level = 0.4 + 0.6 * chance(random);
        Partial{sampleCount(time), sampleCount(dropSeconds), hertz, hertz * layer.bend, level, dropDamping}
            .addTo(samples);
    }
}

// Swells through the attack, then dies away to nothing at the layer's end.
double envelope(const Layer& layer, double time) {
    const double tremolo = 0.65 + 0.35 * std::cos(turn * layer.flutter * time);
    if (time < layer.attack) return tremolo * std::pow(time / layer.attack, 2);
    const double gone = (time - layer.attack) / (layer.length - layer.attack);
    return tremolo * (1 - gone) * std::exp(-2 * gone);
}

void setPeak(Samples& samples, double peak) {
    if (const float now = peakOf(samples); now > 0) scale(samples, peak / now);
}

}  // namespace

Samples renderLayer(const Layer& layer, unsigned seed) {
    std::mt19937 random(seed);
    Samples samples(sampleCount(layer.length));
    switch (layer.shape) {
        case Layer::Shape::noise: addNoise(samples, layer, random); break;
        case Layer::Shape::tone: Partial{0, samples.size(), layer.from, layer.to}.addTo(samples); break;
        case Layer::Shape::metal: addMetal(samples, layer); break;
        case Layer::Shape::drops: addDrops(samples, layer, random); break;
    }
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] *= static_cast<float>(envelope(layer, shareOf(i, sampleRate)));
    if (layer.drive > 0) {
        setPeak(samples, layer.drive);
        for (float& sample : samples) sample = std::tanh(sample);
    }
    setPeak(samples, fromDecibels(layer.gain));
    return samples;
}

}  // namespace vantor::bake
