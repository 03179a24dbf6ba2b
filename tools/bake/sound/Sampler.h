// Plays tracks on the instruments of a sound font.
#pragma once

#include <fluidsynth/types.h>

#include <filesystem>
#include <memory>

#include "tools/bake/sound/Audio.h"
#include "tools/bake/sound/Score.h"

namespace vantor::bake {

// One FluidSynth, for one thread. The font is compressed, so an instrument is unpacked only when it is
// first played, and then kept.
class Sampler {
public:
    explicit Sampler(const std::filesystem::path& soundFont);

    // `count` stereo samples of the track alone.
    Audio play(const Track& track, double secondsPerBeat, size_t count);

private:
    void select(const Voice& voice);
    void press(int key, int velocity);
    void render(Audio& audio, size_t from, size_t to);
    void silence();

    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings_;
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth_;
    int font_ = 0;
};

}  // namespace vantor::bake
