/*
 * Feeds SDL events through the window into a platform and checks what the stage makes of them.
 * Each helper pushes one event and polls at once, so its effect is there on return. A shape on the
 * stage writes down every press, drag and release with its position in stage coordinates, and the
 * tests compare that list.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/scene/TextField.h"
#include "tests/platform/Pixels.h"

namespace vantor {
namespace {

using testing::ElementsAre;

// A screen of 200 x 100 in a window of 400 x 400: doubled, below a bar of 100.
class InWindow : public testing::Test {
protected:
    InWindow() {
        // Reaches far past the screen, so a release over a bar still lands on it. The bars stay
        // black only if the picture is cut to the screen.
        ground->fillRect({-500, -500, 1000, 1000}, {white});
        const auto note = [this](const char* kind) {
            return [this, kind](PointerEvent& event) {
                seen.push_back(kind + std::to_string(toInt(event.global.x)) + "," +
                               std::to_string(toInt(event.global.y)));
            };
        };
        ground->on() = {note("press "), note("drag "), note("release ")};
        device.loop.runFrames(1);
    }

    void send(SDL_Event event) {
        SDL_PushEvent(&event);
        window.poll(device);
    }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        send({.button = {.type = type, .button = button, .x = x, .y = y}});
    }
    // SDL gives finger positions as fractions of the window, so 0.25 is 100 of its 400 pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        send({.tfinger = {.type = type, .fingerId = id, .x = x, .y = y}});
    }

    TemporaryFolder folder;
    Window window{{400, 400}, GlSurface::Kind::offscreen};
    RecordingAudio audio;
    // Needs the window's renderer and the audio, so it must stay declared after both.
    Platform device{{{.screen = {200, 100}}, folder.path(), folder.path(), Loop::Time::simulated},
                    window.renderer(),
                    audio};
    std::shared_ptr<Shape> ground = device.stage.root().place<Shape>({});
    std::vector<std::string> seen;
};

TEST_F(InWindow, FitsTheScreenBetweenBarsAndMapsTheMouseBack) {
    EXPECT_EQ(inked(window.renderer().readBack()), (Rect{0, 100, 400, 200}));
    // In the upper bar, so neither the press nor its release is heard. The right button below is
    // ignored too.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouse(SDL_MOUSEBUTTONUP, 100, 50);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 120, SDL_BUTTON_RIGHT);
    // Halved across, and down after taking off the bar: 100 / 2 = 50 and (140 - 100) / 2 = 20.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 140);
    send({.motion = {.type = SDL_MOUSEMOTION, .x = 120, .y = 160}});
    // Beyond the screen's height of 100, yet reported as 130: a press that began on the screen
    // must get its release.
    mouse(SDL_MOUSEBUTTONUP, 120, 360);
    EXPECT_THAT(seen, ElementsAre("press 50,20", "drag 60,30", "release 60,130"));
}

TEST_F(InWindow, FollowsTheFirstFingerOnly) {
    finger(SDL_FINGERDOWN, 1, 0.25, 0.5);
    // While the first finger is down, the second one's press and release go unheard.
    finger(SDL_FINGERDOWN, 2, 0.75, 0.5);
    finger(SDL_FINGERUP, 2, 0.75, 0.5);
    finger(SDL_FINGERMOTION, 1, 0.5, 0.5);
    finger(SDL_FINGERUP, 1, 0.5, 0.5);
    EXPECT_THAT(seen, ElementsAre("press 50,50", "drag 100,50", "release 100,50"));
}

TEST_F(InWindow, LeavesAndReturnsOnceEach) {
    device.stage.onDeactivate = [this] { seen.emplace_back("away"); };
    device.stage.onActivate = [this] { seen.emplace_back("back"); };
    // Gaining focus while already active says nothing. Minimizing and losing focus make one
    // departure, restoring and gaining focus one return.
    for (const Uint8 change :
         {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST})
        send({.window = {.type = SDL_WINDOWEVENT, .event = change}});
    EXPECT_THAT(seen, ElementsAre("away", "back", "away"));
}

// The window manager's close request, as when the player closes the window.
TEST_F(InWindow, ClosingTheWindowEndsTheLoop) {
    // Arrives before run() starts, so the loop has to remember it.
    send({.quit = {.type = SDL_QUIT}});
    device.loop.run();  // returns at once, or the test times out
}

TEST_F(InWindow, TypesIntoTheTappedField) {
    const auto field = device.stage.root().place<TextField>({}, 100, 40, TextStyle{});
    field->makeInput({});
    // No field has the focus yet, so this text is lost.
    send({.text = {.type = SDL_TEXTINPUT, .text = "early"}});
    // Maps to 10, 10 inside the field; the press alone, without a release, gives it the focus.
    mouse(SDL_MOUSEBUTTONDOWN, 20, 120);
    send({.text = {.type = SDL_TEXTINPUT, .text = "abc"}});
    // Backspace comes as a key and not as text, and takes the c off again.
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_BACKSPACE}}});
    EXPECT_EQ(field->text(), "ab");
}

}  // namespace
}  // namespace vantor
