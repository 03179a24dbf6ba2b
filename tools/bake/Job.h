// The unit of baking. Each kind of asset plans its jobs; the runner does those whose inputs changed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vantor::bake {

// A finished file of the package.
struct Output {
    std::string path;  // inside the package, such as "image/ui/yes.png"
    std::string bytes;
};

struct Job {
    std::string name;                           // unique and stable, such as "sound/select"
    std::vector<std::filesystem::path> inputs;  // every file that `run` reads
    // Runs on any thread. Throws std::runtime_error that names the source and the place in it.
    std::function<std::vector<Output>()> run;
};

using Plan = std::vector<Job>;

}  // namespace vantor::bake
