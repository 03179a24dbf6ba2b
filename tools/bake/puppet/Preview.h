// Sheets for the artist: a move file's frames and pictures, laid out side by side.
#pragma once

#include "tools/bake/puppet/Portraits.h"

namespace vantor::bake {

// Without `clips`, the pictures and the telling frames of every film. With them, every frame of the
// films whose names end in one of them.
std::vector<Image> previewSheets(Troupe& troupe, const std::vector<Film>& films,
                                 const std::vector<Picture>& pictures, const std::vector<std::string>& clips);

}  // namespace vantor::bake
