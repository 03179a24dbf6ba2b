// A folder of sources that one test writes and bakes.
#pragma once

#include <unistd.h>

#include "tools/bake/Files.h"

namespace vantor::bake {

// Removed with all that is in it when the test ends.
class Scratch {
public:
    Scratch() = default;
    Scratch(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(path); }

    void write(const std::string& file, const std::string& text) const { writeFile(path / file, text); }

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vantor-bake-" + std::to_string(getpid()));
};

}  // namespace vantor::bake
