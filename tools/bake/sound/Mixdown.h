// Mixes a sound's tracks and layers and brings it to the loudness of its kind.
#pragma once

#include "tools/bake/sound/Sampler.h"

namespace vantor::bake {

// Music comes out in stereo with its last echoes under its first bar; the rest in mono with faded ends.
// Throws std::runtime_error, naming the sound, when a voice or the whole is silent, the whole would clip,
// or music still rings when its echo is cut.
Audio mixDown(const Sound& sound, Sampler& sampler);

}  // namespace vantor::bake
