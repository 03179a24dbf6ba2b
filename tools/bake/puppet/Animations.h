// Everything that moves: heroes, the other bundles of a battle, and the menus' clip files.
#pragma once

#include "tools/bake/Job.h"

namespace vantor::bake {

// One job for each move file, named "heroes/4", "bundles/bun_guard" or "clips/start".
void planAnimations(const std::filesystem::path& assets, Plan& plan);

struct Preview {
    std::vector<Output> sheets;
    double gpuCost = 0;
};

// Sheets of the move file whose job is `name`, or ends in "/" and `name`. See `previewSheets` for `clips`.
Preview previewAnimation(const std::filesystem::path& assets, const std::string& name,
                         const std::vector<std::string>& clips);

}  // namespace vantor::bake
