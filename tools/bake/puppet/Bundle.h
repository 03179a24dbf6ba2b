// Turns films into what the game loads: atlas pages, and one configuration for each timeline.
#pragma once

#include "platform/gaf/GafConfig.h"
#include "tools/bake/puppet/Performer.h"

namespace vantor::bake {

struct Bundle {
    std::vector<Image> pages;
    std::vector<std::pair<std::string, gaf::Config>> configs;  // by timeline name

    // In the game's units of one 512 x 512 texture.
    double gpuCost() const;
    // The ZIP file.
    std::string archive() const;
};

// Each sprite gets as many pixels as its largest showing needs. Unless `sharp`, effects get fewer than
// puppets, and very large ones fewer still.
Bundle makeBundle(const std::vector<Film>& films, Sprites& sprites, bool sharp);

}  // namespace vantor::bake
