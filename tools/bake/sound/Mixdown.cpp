/*
 * Builds one finished sound from its score. Tracks and layers are summed into a common buffer,
 * which is then cleared of rumble and either folded into a loop or faded at its ends. Loudness is
 * set last, because each of those steps changes the level. Failures inside are thrown as half
 * sentences, which `mixDown` completes with the sound's place and name.
 */
#include "tools/bake/sound/Mixdown.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "tools/bake/sound/Layers.h"

namespace vantor::bake {
namespace {

constexpr double echoSeconds = 4;      // how long music rings on past its last bar
constexpr double momentSeconds = 0.2;  // the ear sums loudness over about this long
constexpr double passageSeconds = 3;
constexpr double trackLoudness = 0.2;  // about that of a layer whose peak is 1
constexpr double silenceLevel = 1e-4;
constexpr double ceiling = 0.84;  // -1.5 dB: decoded MP3 overshoots a little
constexpr double rumbleHertz = 30;
constexpr double fadeInSeconds = 0.001, fadeOutShare = 0.25;

// Whatever reaches past the end of the mix is dropped; the mix never grows.
void addInto(Samples& mix, const Samples& samples, size_t start, double gain) {
    for (size_t i = 0; i < samples.size() && start + i < mix.size(); ++i)
        mix[start + i] += static_cast<float>(samples[i] * gain);
}

// Each track is levelled before its gain, so a score's gains mean the same whatever the instrument.
void addTrack(Audio& mix, const Track& track, const Sound& sound, Sampler& sampler) {
    const Audio played = sampler.play(track, sound.secondsPerBeat(), mix.front().size());
    const double loudness = loudnessOf(played, momentSeconds);
    if (loudness < silenceLevel) throw std::runtime_error("has a silent voice \"" + track.name + '"');
    const double gain = fromDecibels(track.voice.gain) * trackLoudness / loudness;
    // Two played channels going into a mono mix count half each, so the mix gets their average;
    // stereo into stereo keeps its level.
    const double share = static_cast<double>(mix.size()) / static_cast<double>(played.size());
    for (size_t side = 0; side < played.size(); ++side)
        addInto(mix[side % mix.size()], played[side], 0, gain * share);
}

// Has to run before `wrapRound`. A filter starts from rest, so on a finished loop it would treat
// the first samples unlike those that follow the last, and the seam could be heard.
void removeRumble(Samples& samples) {
    Filter filter(rumbleHertz);
    for (float& sample : samples) sample = static_cast<float>(filter.step(sample).high);
}

// What is still sounding when the echo is cut would land in the loop as a click, `echoSeconds` in.
void wrapRound(Samples& samples, size_t count) {
    constexpr double ringing = 1e-3;  // -60 dB against the peak
    // A channel of pure silence passes this test, as 0 is not above 0; `setLoudness` judges
    // silence for the whole mix.
    const Samples last(samples.end() - static_cast<ptrdiff_t>(sampleCount(0.01)), samples.end());
    if (peakOf(last) > ringing * peakOf(samples))
        throw std::runtime_error("rings on past its echo: shorten its last notes or their hold");
    // With a loop of 441000 samples, sample 441100 is added to sample 100. The remainder lets an
    // echo longer than the loop go round several times.
    for (size_t i = count; i < samples.size(); ++i) samples[i % count] += samples[i];
    samples.resize(count);
}

// Both ramps are half cosines, from 0 at the outermost sample through 0.5 midway to 1. A second of
// sound rises over 44 samples and falls over its last 11025.
void fadeEnds(Samples& samples) {
    const auto ramp = [](size_t distance, double span) {
        const double share = static_cast<double>(distance) / span;
        return share >= 1 ? 1 : (1 - std::cos(std::numbers::pi * share)) / 2;
    };
    const double out = fadeOutShare * static_cast<double>(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] *=
            static_cast<float>(ramp(i, fadeInSeconds * sampleRate) * ramp(samples.size() - 1 - i, out));
}

// Channels share one measurement and one factor, which keeps the stereo balance. A peak over the
// ceiling is refused: with a target of 0.2, a mix of loudness 0.05 and peak 0.25 is raised
// fourfold to a peak of 1 and throws.
void setLoudness(Audio& mix, const Sound& sound) {
    const double loudness = loudnessOf(mix, sound.kind.loops ? passageSeconds : momentSeconds);
    if (loudness < silenceLevel) throw std::runtime_error("is silent");
    for (Samples& channel : mix) {
        scale(channel, fromDecibels(sound.kind.loudness + sound.gain) / loudness);
        if (!(peakOf(channel) <= ceiling))
            throw std::runtime_error("clips: soften its peak or lower its gain");
    }
}

Audio mixSound(const Sound& sound, Sampler& sampler) {
    const bool loops = sound.kind.loops;
    Audio mix(loops ? 2 : 1, Samples(sampleCount(sound.length + (loops ? echoSeconds : 0))));
    for (const Track& track : sound.tracks) addTrack(mix, track, sound, sampler);
    unsigned seed = 0;
    for (const Layer& layer : sound.layers) {
        // Seeds follow the order of the layers, so two equal noise layers differ yet every bake is
        // the same. Inserting a layer changes the noise of those after it.
        const Samples samples = renderLayer(layer, ++seed);
        for (Samples& channel : mix) addInto(channel, samples, sampleCount(layer.at), 1);
    }
    for (Samples& channel : mix) {
        removeRumble(channel);
        if (loops)
            wrapRound(channel, sampleCount(sound.length));
        else
            fadeEnds(channel);
    }
    setLoudness(mix, sound);
    return mix;
}

}  // namespace

Audio mixDown(const Sound& sound, Sampler& sampler) {
    try {
        return mixSound(sound, sampler);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(sound.place + ": \"" + sound.name + "\" " + error.what());
    }
}

}  // namespace vantor::bake
