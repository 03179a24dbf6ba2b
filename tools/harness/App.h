// The whole game without a window, for tests and tools.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/LocalServer.h"
#include "shell/BattleScreen.h"
#include "tools/harness/Headless.h"

namespace vantor {

struct AppOptions {
    HeadlessOptions headless;
    std::string webHost;                 // default: a local server of its own, in the data folder
    std::filesystem::path tablesFolder;  // of that server; default: the package's
    BattleFactory makeBattleScreen;      // default: the game's
};

// The game, freshly started on a headless platform, with the steps that a player takes. Nothing
// happens until time runs. A step taps what a player would, on a screen that is not scaled, and
// throws std::runtime_error when the game does not follow.
class App : public Headless {
public:
    explicit App(AppOptions options = {});
    ~App();

    // Until the quick-start button has slid in.
    void awaitQuickStart();
    // From the launch to the home screen, as a guest.
    void logIn();
    // Taps a hero's tile on the home screen.
    void selectHero(int id);
    // Taps the start button, and waits until the battle has loaded.
    void startBattle();
    // The same for any six heroes, owned or not.
    void startBattle(const BattleFlags::Teams& teams);
    // Until no busy bar, toast or dialog holds the game.
    void awaitIdle();

    // The front-most visible picture or clip of that path, on the display list or the battle's
    // overlay; null when there is none.
    static NodePtr shown(std::string_view path);
    // Taps it.
    void press(std::string_view path);

private:
    void await(std::string_view what, const std::function<bool()>& done);
    void awaitBattle();

    std::optional<LocalServer> server_;
};

}  // namespace vantor
