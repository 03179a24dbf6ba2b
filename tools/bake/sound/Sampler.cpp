/*
 * Turns one track into stereo samples by walking a time-sorted list of events and letting
 * FluidSynth write the stretch between them. A call to play selects the instrument, renders up to
 * each event before applying it, and drains the reverb last, since the synthesiser's state carries
 * over to the next track. The whole track shares one channel, so a bend moves every note sounding
 * on it.
 */
#include "tools/bake/sound/Sampler.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace vantor::bake {
namespace {

constexpr int channel = 0;
constexpr int drumBank = 128;
constexpr int bendCentre = 8192, bendSemitones = 24, glideSteps = 48;

enum Controller { pan = 10, reverbSend = 91 };

struct Event {
    enum class Type { release, bend, press };  // at the same instant, in this order

    size_t at;
    Type type;
    int key;
    int value;

    // Compares members in the order of their declaration, so time decides first and then type.
    // With a hold of 1, a repeated key is released at the very instant it is struck again; the
    // release has to come first, or it would end the new note.
    auto operator<=>(const Event&) const = default;
};

std::vector<Event> eventsOf(const Track& track, double secondsPerBeat) {
    std::vector<Event> events;
    for (const Note& note : track.notes) {
        const auto at = [&](double share) {
            return sampleCount((note.start + note.length * share) * secondsPerBeat);
        };
        // Undoes the slide of an earlier note, which would leave this one out of tune.
        events.push_back({at(0), Event::Type::bend, 0, bendCentre});
        events.push_back({at(0), Event::Type::press, note.key, note.velocity});
        events.push_back({at(track.voice.hold), Event::Type::release, note.key, 0});
        // The steps run from just past a tenth of the note to six tenths of it. A glide of 2 ends
        // at 8192 + 8192 * 2 / 24, cut to 8874. One of 24 would reach 16384, one past the top of
        // the wheel, and is clamped to 16383.
        for (int step = 1; note.glide != 0 && step <= glideSteps; ++step) {
            // A slide arrives early, so that the note it slides to is heard.
            const int bend = bendCentre + bendCentre * note.glide * step / (bendSemitones * glideSteps);
            events.push_back({at(0.1 + 0.5 * step / glideSteps), Event::Type::bend, 0,
                              std::clamp(bend, 0, 2 * bendCentre - 1)});
        }
    }
    std::ranges::sort(events);
    return events;
}

// Maps 0 to 1 onto a controller's 0 to 127. A centred pan arrives as 0.5, and 63.5 rounds to 64,
// the MIDI centre.
int controllerValue(double share) {
    return static_cast<int>(std::lround(127 * std::clamp(share, 0.0, 1.0)));
}

}  // namespace

Sampler::Sampler(const std::filesystem::path& soundFont)
    : settings_(nullptr, delete_fluid_settings), synth_(nullptr, delete_fluid_synth) {
    // The first synthesiser fills tables that all of them share, and does not make the others wait.
    static std::mutex starting;
    const std::lock_guard lock(starting);

    const char* noDrivers[] = {nullptr};
    fluid_audio_driver_register(noDrivers);
    settings_.reset(new_fluid_settings());
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings_.get(), "synth.reverb.room-size", 0.65);
    fluid_settings_setnum(settings_.get(), "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings_.get(), "synth.reverb.width", 1);
    fluid_settings_setnum(settings_.get(), "synth.reverb.level", 1);
    synth_.reset(new_fluid_synth(settings_.get()));
    font_ = synth_ ? fluid_synth_sfload(synth_.get(), soundFont.c_str(), 0) : FLUID_FAILED;
    if (font_ == FLUID_FAILED) throw std::runtime_error("cannot load " + soundFont.string());
    fluid_synth_pitch_wheel_sens(synth_.get(), channel, bendSemitones);
}

Audio Sampler::play(const Track& track, double secondsPerBeat, size_t count) {
    select(track.voice);
    Audio audio(2, Samples(count));
    size_t done = 0;
    for (const Event& event : eventsOf(track, secondsPerBeat)) {
        // The events are sorted, so the rest lie past the end too. Notes still held are cut off by
        // silence.
        if (event.at >= count) break;
        render(audio, done, event.at);
        done = event.at;
        switch (event.type) {
            case Event::Type::release: fluid_synth_noteoff(synth_.get(), channel, event.key); break;
            case Event::Type::bend: fluid_synth_pitch_bend(synth_.get(), channel, event.value); break;
            case Event::Type::press: press(event.key, event.value); break;
        }
    }
    render(audio, done, count);
    silence();
    return audio;
}

void Sampler::select(const Voice& voice) {
    const int bank = voice.drums ? drumBank : 0;
    // Pinning loads the instrument's samples and keeps them when another program is selected. It
    // also reveals a missing program before anything plays.
    if (fluid_synth_pin_preset(synth_.get(), font_, bank, voice.program) == FLUID_FAILED)
        throw std::runtime_error("asks for the missing program " + std::to_string(voice.program));
    fluid_synth_program_select(synth_.get(), channel, font_, bank, voice.program);
    fluid_synth_cc(synth_.get(), channel, pan, controllerValue((voice.pan + 1) / 2));
    fluid_synth_cc(synth_.get(), channel, reverbSend, controllerValue(voice.reverb));
}

void Sampler::press(int key, int velocity) {
    // A key for which the instrument has no sample starts no voice, so an unchanged count gives it
    // away.
    const int sounding = fluid_synth_get_active_voice_count(synth_.get());
    fluid_synth_noteon(synth_.get(), channel, key, velocity);
    if (fluid_synth_get_active_voice_count(synth_.get()) == sounding)
        throw std::runtime_error("plays key " + std::to_string(key) + ", which its instrument lacks");
}

void Sampler::render(Audio& audio, size_t from, size_t to) {
    fluid_synth_write_float(synth_.get(), static_cast<int>(to - from), audio[0].data() + from, 0, 1,
                            audio[1].data() + from, 0, 1);
}

// Lets the reverb die, so that nothing leaks into the next track. A system reset would be quicker, but it
// selects the piano, which takes seconds to unpack.
void Sampler::silence() {
    constexpr float inaudible = 2e-6f;
    constexpr int mostTries = 100;
    fluid_synth_all_sounds_off(synth_.get(), channel);
    Audio tail(2, Samples(sampleCount(0.05)));
    // Each try renders a twentieth of a second, so the wait ends after 5 seconds of tail at the
    // latest.
    for (int i = 0; i < mostTries; ++i) {
        render(tail, 0, tail[0].size());
        if (peakOf(tail[0]) < inaudible) break;
    }
}

}  // namespace vantor::bake
