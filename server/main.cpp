// vantor-server: the game's web and zone server, run alone.
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include "platform/files/Files.h"
#include "server/LocalServer.h"
#include "server/Log.h"

namespace {

constexpr int kDefaultPort = 8640;

// Returns the exit code as well as logging the reason, so main can end with a single return both
// for a bad option and for a failed start.
int cannotStart(const std::string& reason) {
    spdlog::error("The server cannot start: {}", reason);
    return EXIT_FAILURE;
}

// The server lives exactly as long as this call: it is built after the signals are blocked and
// destroyed on return, before main finishes the log.
void serveUntilStopped(const vantor::ServerSettings& settings) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A thread inherits the mask of the one that creates it. In a thread that left these signals
    // unblocked, their default action would end the process without running the server's
    // destructor.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const vantor::LocalServer server(settings);
    // The address is asked of the running server, because a port setting of 0 does not name a port
    // to connect to. std::endl flushes, so a process reading through a pipe sees the line at once.
    std::cout << "Listening on " << server.baseUrl() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    vantor::ServerSettings settings{.port = kDefaultPort, .dataFolder = "vantor-server-data"};
    CLI::App app("Vantor's web and zone server.", "vantor-server");
    app.footer(
        fmt::format("VANTOR_SIGN_KEY holds the {}-character signing key; without it, the key of local play "
                    "is used.",
                    vantor::kSignKeyLength));
    // Must come before the add_option calls, since only options added later take these defaults.
    // It makes --help show each option's present value, such as 8640 for the port.
    app.option_defaults()->always_capture_default();
    app.add_option("--host", settings.host, "Address to listen on");
    app.add_option("--port", settings.port, "Port to listen on; 0 takes any free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", settings.dataFolder, "Folder that keeps the accounts");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // CLI::Success derives from CLI::ParseError, so this handler has to stand first; otherwise
        // --help would be reported as a failed start.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        return cannotStart(fmt::format("{} (see --help)", error.what()));
    }

    try {
        settings.signKey = vantor::signKeyFromEnvironment();
        settings.tablesFolder = vantor::programFolder() / "package" / "server";
        vantor::raiseOpenFileLimit();
        serveUntilStopped(settings);
        // What the server stored is safe by now; only its last lines could wait for a reader.
        if (!vantor::finishServerLog(std::chrono::seconds(2))) std::_Exit(EXIT_SUCCESS);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        return cannotStart(failure.what());
    }
}
