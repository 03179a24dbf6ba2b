/*
 * Takes SDL's events off its queue and hands each to the part that needs it: pointer input to the
 * stage, keys to the field in focus, changes of the window to the stage's activation callbacks, a
 * quit to the loop. Mouse and fingers share press, drag and release, where `held_` lets one
 * pointer at a time through. Once the queue is empty, text input is switched to match the focus
 * that the events left behind.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/Platform.h"
#include "platform/scene/TextField.h"

namespace vantor {

Window::Window(Size screen, GlSurface::Kind kind) : renderer_(kind, screen) {
    // A touch must not arrive a second time as a click, nor the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Black until the first frame, rather than whatever was there.
    renderer_.beginFrame(screen);
    renderer_.endFrame();
}

void Window::poll(Platform& platform) {
    for (SDL_Event event; SDL_PollEvent(&event);) contain([&] { handle(event, platform); });

    // An input method or an on-screen keyboard comes up only for a field.
    const bool typing = platform.stage.focus() != nullptr;
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::handle(const SDL_Event& event, Platform& platform) {
    constexpr Pointer mouse{.device = SDL_MOUSE_TOUCHID};
    const auto finger = [&] { return Pointer{event.tfinger.touchId, event.tfinger.fingerId}; };
    // SDL gives a finger's place as a fraction of the window, but the mouse's in window points, so
    // only the mouse needs dividing by the size.
    const auto touched = [&] { return renderer_.toScreen({event.tfinger.x, event.tfinger.y}); };
    const auto clicked = [&] { return mouseOnScreen(event.button.x, event.button.y); };

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) press(mouse, clicked(), platform);
            break;
        case SDL_MOUSEMOTION: drag(mouse, mouseOnScreen(event.motion.x, event.motion.y), platform); break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) release(mouse, clicked(), platform);
            break;
        case SDL_FINGERDOWN: press(finger(), touched(), platform); break;
        case SDL_FINGERMOTION: drag(finger(), touched(), platform); break;
        case SDL_FINGERUP: release(finger(), touched(), platform); break;
        case SDL_TEXTINPUT:
        case SDL_KEYDOWN: handleKey(event, platform); break;
        case SDL_WINDOWEVENT: handleWindow(event, platform); break;
        case SDL_RENDER_DEVICE_RESET: renderer_.rebuild(); break;
        case SDL_QUIT: platform.loop.quit(); break;
        default: break;
    }
}

void Window::handleWindow(const SDL_Event& event, Platform& platform) {
    const auto change = event.window.event;
    const bool leaves = change == SDL_WINDOWEVENT_FOCUS_LOST || change == SDL_WINDOWEVENT_MINIMIZED;
    // A restored window counts as returned only if it also has the keyboard focus.
    const bool returns = change == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         (change == SDL_WINDOWEVENT_RESTORED && SDL_GetKeyboardFocus());
    // Losing the focus and being minimised can both be reported for one departure. While active
    // only a leaving counts, and while inactive only a return, so the callbacks alternate.
    if (!(active_ ? leaves : returns)) return;
    active_ = returns;
    if (const Callback notify = active_ ? platform.stage.onActivate : platform.stage.onDeactivate) notify();
}

void Window::handleKey(const SDL_Event& event, Platform& platform) {
    const auto field = platform.stage.focus();
    if (!field) return;
    if (event.type == SDL_TEXTINPUT) {
        field->type(event.text.text);
    } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
        field->backspace();
    }
}

Point Window::mouseOnScreen(int x, int y) const {
    const Size size = renderer_.surface().points();
    // Half a point is added to aim at the middle: in a window 800 wide, x from 0 to 799 gives
    // 0.5/800 to 799.5/800, strictly between 0 and 1.
    return renderer_.toScreen({(x + 0.5) / size.width, (y + 0.5) / size.height});
}

void Window::press(Pointer pointer, Point at, Platform& platform) {
    // The black bars hide parts of the scene that must not be tapped.
    const Size screen = platform.stage.screen();
    // With nothing held, `value_or` compares the pointer with itself and lets it pass. A press
    // that is turned away here leaves `held_` as it was, so its later drag and release are ignored
    // as well.
    if (held_.value_or(pointer) != pointer ||
        !Rect{0, 0, 1.0 * screen.width, 1.0 * screen.height}.contains(at))
        return;
    held_ = pointer;
    platform.stage.press(at);
}

void Window::drag(Pointer pointer, Point to, Platform& platform) {
    // An empty `held_` equals no pointer, which drops mouse movement without a button down.
    if (held_ == pointer) platform.stage.drag(to);
}

void Window::release(Pointer pointer, Point at, Platform& platform) {
    if (held_ != pointer) return;
    // Freed before the stage is told, so the pointer does not stay held if the stage throws.
    held_.reset();
    platform.stage.release(at);
}

}  // namespace vantor
