#include "platform/render/GlSurface.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <fmt/core.h>
#include <link.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Left to choose, SDL falls back on windows that nobody can see, and asks a Wayland that is not there.
const char* windowDrivers() {
    // An empty variable counts as unset. SDL tries the names in the list in order.
    if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen && *chosen) return chosen;
    return SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm";
}

// A driver that is unloaded with its window abandons its global memory, which leak checks report.
void keepLibrariesLoaded() {
    std::vector<std::string> names;
    // The names are gathered first, so no library is opened during the walk; returning 0 carries
    // it on.
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* list) {
            static_cast<decltype(names)*>(list)->emplace_back(library->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD loads nothing new; it lets RTLD_NODELETE pin what is already loaded.
    for (const auto& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

std::runtime_error noGl() {
    return std::runtime_error(fmt::format(
        "OpenGL ES 3.0 is not available ({}); install your graphics driver or Mesa", SDL_GetError()));
}

}  // namespace

GlSurface::GlSurface(Kind kind, Size size) : kind_(kind) {
    try {
        open(size);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so what was opened is closed
        // here.
        close();
        throw;
    }
}

void GlSurface::open(Size size) {
    const bool offscreen = kind_ == Kind::offscreen;
    // Hints must be set before video starts. This one leaves signals such as SIGINT to the
    // process.
    if (offscreen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    videoStarted_ = SDL_VideoInit(offscreen ? "offscreen" : windowDrivers()) == 0;
    if (!videoStarted_)
        throw std::runtime_error("there is no display; start the game from a desktop, or set DISPLAY");

    // The attributes come before the window because its pixel format is chosen from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window_ =
        SDL_CreateWindow("Vantor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw noGl();
    replaceContext();
}

void GlSurface::close() {
    // Must come first: destroying the window may unload the driver.
    keepLibrariesLoaded();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_VideoQuit();
}

Size GlSurface::pixels() const {
    Size size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

Size GlSurface::points() const {
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void GlSurface::present() {
    if (kind_ == Kind::window) {
        SDL_GL_SwapWindow(window_);
    } else {
        // There is nothing to swap offscreen, so this waits until the drawing is done.
        glFinish();
    }
}

void GlSurface::replaceContext() {
    // If no new context can be made, context_ is left null and close() does not delete the old one
    // twice.
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw noGl();
    // The interval belongs to the current context, so each new one needs it set again.
    SDL_GL_SetSwapInterval(0);
}

}  // namespace vantor
