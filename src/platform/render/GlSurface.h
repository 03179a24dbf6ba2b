// Something for OpenGL to draw on.
#pragma once

#include "platform/scene/Geometry.h"

struct SDL_Window;

namespace vantor {

// A window, or a buffer that needs no display, with a current OpenGL ES 3.0 context and a stencil.
class GlSurface {
public:
    enum class Kind { window, offscreen };

    // Throws std::runtime_error with a line for the player when there is no display or no context.
    GlSurface(Kind kind, Size size);
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;
    ~GlSurface() { close(); }

    // In pixels, and in the units of mouse positions; they differ on a dense display.
    Size pixels() const;
    Size points() const;
    // Shows what was drawn, without waiting for the display: the loop paces the frames.
    void present();
    // Everything made in the old context goes with it.
    void replaceContext();

private:
    void open(Size size);
    void close();

    Kind kind_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace vantor
