// Plans the music, the effects and the heroes' calls.
#pragma once

#include "tools/bake/Job.h"

namespace vantor::bake {

// The General MIDI sound font that the build found.
std::filesystem::path soundFont();

// One job for each score below `assets`/sound.
void planSounds(const std::filesystem::path& assets, Plan& plan);

}  // namespace vantor::bake
