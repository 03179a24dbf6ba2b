// What the operating system knows.
#pragma once

#include <filesystem>
#include <string>

namespace vantor {

// Such as "Linux".
std::string systemName();
// Where this user's data of the game, or of another of its programs, belongs; made if need be. Throws
// std::runtime_error when there is no such place.
std::filesystem::path userDataFolder(const std::string& program = "vantor");

}  // namespace vantor
