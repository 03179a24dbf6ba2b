// Still pictures and the atlas "all", drawn on the sheets that docs/art.md describes.
#pragma once

#include "tools/bake/Job.h"

namespace vantor::bake {

// One job for each sheet in assets/pictures/: every frame marked data-picture becomes that PNG or JPEG.
void planPictures(const std::filesystem::path& assets, Plan& plan);

// One job for all sheets in assets/atlas/: every frame marked data-region goes into "image/ui/all.png".
void planAtlas(const std::filesystem::path& assets, Plan& plan);

}  // namespace vantor::bake
