// A hero's still pictures: portraits from the puppet, and the skill icons.
#pragma once

#include "tools/bake/puppet/Performer.h"

namespace vantor::bake {

struct Picture {
    std::string path;  // in the package
    Image image;
};

// The files that `heroPictures` reads besides those of the move file.
std::vector<std::filesystem::path> portraitInputs(const std::filesystem::path& assets);
std::vector<Picture> heroPictures(const std::filesystem::path& assets, Troupe& troupe);

}  // namespace vantor::bake
