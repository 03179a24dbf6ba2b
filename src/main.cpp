// The game's program: wires the layers together, and runs them until the window closes.
#include <fmt/core.h>

#include <cstdlib>
#include <optional>

#include "Settings.h"
#include "battle/FightUI.h"
#include "battle/Reset.h"
#include "platform/audio/MixerAudio.h"
#include "platform/files/Files.h"
#include "platform/window/Window.h"
#include "server/LocalServer.h"
#include "shell/Vantor.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Runs before anything is opened, so a wrong folder ends the program with a message that says how
// to put it right.
void prepareFolders(const PlatformOptions& options) {
    // One table stands for the whole package: nothing else in the folder is looked at here.
    if (!fs::is_regular_file(options.packageFolder / "data/class.txt")) {
        throw std::runtime_error(fmt::format("the game's files are not in {}; run ./run.sh to bake them",
                                             options.packageFolder.string()));
    }
    try {
        makePrivateFolder(options.dataFolder);
    } catch (const fs::filesystem_error& error) {
        // The library's error is replaced by one that names the folder and the option that changes
        // it.
        throw std::runtime_error(
            fmt::format("cannot use {} as the data folder ({}); name another with --data-dir",
                        options.dataFolder.string(), error.code().message()));
    }
}

// The game's static state holds nodes and textures, which must go while their platform is there.
class RunningGame {
public:
    explicit RunningGame(Vantor::Settings settings) { Vantor::start(std::move(settings)); }
    ~RunningGame() { resetGame(); }
};

// The order of the locals matters, as they are destroyed in reverse: the game is reset first,
// while its platform lives, then go the device, the audio and the server, and last the window,
// whose renderer the device uses.
void play(const Settings& settings) {
    const PlatformOptions& options = settings.platform;
    log::setVerbose(settings.verbose);
    prepareFolders(options);

    Window window(options.device.screen);
    std::optional<LocalServer> server;
    // Without a web host the program serves itself, and the game is given the address of this
    // server, which lives until play() returns.
    if (settings.webHost.empty()) {
        server.emplace(ServerSettings{.dataFolder = options.dataFolder,
                                      .tablesFolder = options.packageFolder / "server",
                                      .signKey = settings.signKey});
    }
    const auto audio = MixerAudio::open();
    Platform device(options, window.renderer(), *audio);
    device.beforeFrame = [&] { window.poll(device); };

    const RunningGame game({.webHost = server ? server->baseUrl() : settings.webHost,
                            .signKey = settings.signKey,
                            .makeBattleScreen = FightUI::make});
    log::debug(fmt::format("running with seed {}", options.seed));
    device.loop.run();
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    try {
        // When read() gives no settings, nothing is played and the program still ends with
        // success.
        if (const auto settings = vantor::Settings::read(argc, argv)) vantor::play(*settings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "vantor: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
