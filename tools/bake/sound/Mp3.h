// Encodes audio as MP3.
#pragma once

#include <string>

#include "tools/bake/sound/Audio.h"

namespace vantor::bake {

// The first frame records the encoder's delay and padding, so a decoder gives back exactly these samples'
// worth and a loop has no gap.
std::string encodeMp3(const Audio& audio);

}  // namespace vantor::bake
