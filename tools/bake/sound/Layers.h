// Synthesises what the sound font has no samples for: wind, fire, thunder, ice, water and struck metal.
#pragma once

#include "tools/bake/sound/Audio.h"
#include "tools/bake/sound/Score.h"

namespace vantor::bake {

// The layer from its own start, with a peak of its gain. The same seed gives the same samples.
Samples renderLayer(const Layer& layer, unsigned seed);

}  // namespace vantor::bake
