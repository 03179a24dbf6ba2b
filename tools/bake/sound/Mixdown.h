// Mixes a sound's tracks and layers and brings it to the loudness of its kind.
#pragma once

#include "tools/bake/sound/Sampler.h"

namespace vantor::bake {

// Music comes out in stereo with its last echoes under its first bar; the rest in mono with faded ends.
// Throws std::runtime_error, naming the sound, when a voice or the whole is silent or the whole would clip.
Audio mixDown(const Sound& sound, Sampler& sampler);

}  // namespace vantor::bake
