// The game's window on a desktop.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/GlRenderer.h"

union SDL_Event;

namespace vantor {

class Platform;

// Shows the device's screen scaled to fit, and turns what the player does into the stage's input.
// Closing it, SIGINT and SIGTERM end the loop.
class Window {
public:
    // Throws std::runtime_error with a line for the player when there is no display or no GL.
    explicit Window(Size screen, GlSurface::Kind kind = GlSurface::Kind::window);

    GlRenderer& renderer() { return renderer_; }
    // Delivers the events since the last call; once a frame.
    void poll(Platform& platform);

private:
    // A finger, or the mouse.
    struct Pointer {
        std::int64_t device = 0, finger = 0;
        bool operator==(const Pointer&) const = default;
    };

    void handle(const SDL_Event& event, Platform& platform);
    void handleWindow(const SDL_Event& event, Platform& platform);
    void handleKey(const SDL_Event& event, Platform& platform);
    Point mouseOnScreen(int x, int y) const;
    void press(Pointer pointer, Point at, Platform& platform);
    void drag(Pointer pointer, Point to, Platform& platform);
    void release(Pointer pointer, Point at, Platform& platform);

    GlRenderer renderer_;
    std::optional<Pointer> held_;  // the stage has one pointer: the first to go down
    bool active_ = true;
};

}  // namespace vantor
