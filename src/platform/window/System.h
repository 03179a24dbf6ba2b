// What the operating system knows.
#pragma once

#include <filesystem>
#include <string>

namespace vantor {

// Such as "Linux".
std::string systemName();
// Where this user's data of the game belongs. Throws std::runtime_error when there is no such place.
std::filesystem::path userDataFolder();

}  // namespace vantor
