// Whole-file reading and writing for the bake step.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::bake {

// Throws std::runtime_error that names the file.
std::string readFile(const std::filesystem::path& file);

// Makes the folders on the way. A reader sees the old file or the new one, never a part.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// Every file below `folder`, sorted; with `extension` (".svg"), only those. None if there is no folder.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              std::string_view extension = {});

}  // namespace vantor::bake
