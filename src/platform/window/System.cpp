/*
 * Asks SDL for the platform's name and the user's data folder.
 */
#include "platform/window/System.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>

namespace vantor {

std::string systemName() {
    return SDL_GetPlatform();
}

std::filesystem::path userDataFolder() {
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "vantor"), SDL_free);
    if (!path)
        throw std::runtime_error(std::string("there is no data folder (") + SDL_GetError() +
                                 "); name one with --data-dir");
    // The path copies the characters before SDL_free releases SDL's string.
    return path.get();
}

}  // namespace vantor
