/*
 * Plays the game with random input on virtual time and records what goes wrong. playMonkey starts
 * one GameRun after another until the minutes are used up or a run leaves a violation, and the
 * runs add to one shared report. They also draw from one random generator, so a restart continues
 * the seed's series instead of repeating it, and they share one temporary data folder, which lets
 * saved state outlive a restart.
 */
#include "tools/monkey/Monkey.h"

#include <fmt/core.h>

#include <optional>
#include <random>

#include "g/Global.h"
#include "tools/harness/App.h"

namespace vantor {
namespace {

constexpr Size screen{1136, 640};

// One run of the game, from its start to the monkey's next restart.
class GameRun {
public:
    GameRun(const MonkeyOptions& options, const std::filesystem::path& data, std::mt19937_64& chance,
            MonkeyReport& report)
        : chance_(chance),
          report_(report),
          app_({.headless = {.seed = chance(), .packageFolder = options.packageFolder, .dataFolder = data}}) {
        // The flag is read at each request, so a switch in act() counts from the next request on.
        // The handler holds `this`, so a GameRun must stay where it was built.
        platform().http.standIn = [this](const HttpRequest&) -> std::optional<HttpResponse> {
            if (!networkDown_) return std::nullopt;
            return HttpResponse{.error = "the network is down"};
        };
    }

    // The game has just started with the network up: a player must get to the home screen.
    void logIn() {
        try {
            app_.logIn();
        } catch (const std::exception& error) {
            report_.violations.push_back(
                fmt::format("a fresh start with the network up led nowhere: {}", error.what()));
        }
        collectErrors();
    }

    // Goes on to the end of `ms` even after a violation, since playMonkey looks at the report
    // between runs. Time that act() spends in the background is not counted in `played`.
    void play(double ms) {
        for (double played = 0; played < ms;) {
            act();
            const double step = between(50, 800);
            app_.run(step);
            played += step;
            // Counts the change from false to true, so a battle that lasts many steps counts once.
            if (Global::inFighting && !fighting_) ++report_.battles;
            fighting_ = Global::inFighting;
            collectErrors();
        }
    }

private:
    // One roll picks the action: 70% tap, 12% drag, 3% background, 3% network switch. The
    // remaining 12% do nothing, so the game also runs undisturbed.
    void act() {
        const double roll = between(0, 1);
        if (roll < 0.7) {
            app_.tap(somewhereToTap());
            ++report_.taps;
        } else if (roll < 0.82) {
            app_.drag(anywhere(), anywhere());
            ++report_.drags;
        } else if (roll < 0.85) {
            if (const Callback away = platform().stage.onDeactivate) away();
            app_.run(between(200, 3000));
            if (const Callback back = platform().stage.onActivate) back();
            ++report_.deactivations;
        } else if (roll < 0.88) {
            networkDown_ = !networkDown_;
            if (networkDown_) ++report_.outages;
        }
    }

    // Mostly something that takes taps, as a person would choose.
    Point somewhereToTap() {
        // Gives up after 40 misses, so a screen where nothing takes taps cannot hang the run.
        for (int tries = 0; tries < 40; ++tries) {
            const Point at = anywhere();
            if (takesTaps(at)) return at;
        }
        return anywhere();
    }

    static bool takesTaps(Point at) {
        const Stage& stage = platform().stage;
        if (stage.root().hitTest(at, true)) return true;
        const GpuStage* gpu = stage.gpuStage();
        return gpu && gpu->started() && (gpu->overlay().hitTest(at, true) || gpu->root().hitTest(at, true));
    }

    Point anywhere() { return {between(0, screen.width), between(0, screen.height)}; }
    double between(double low, double high) { return std::uniform_real_distribution(low, high)(chance_); }

    void collectErrors() {
        for (const auto& error : app_.errors)
            report_.violations.push_back("an error that nothing caught: " + error);
        app_.errors.clear();
    }

    std::mt19937_64& chance_;
    MonkeyReport& report_;
    App app_;
    bool networkDown_ = false;
    bool fighting_ = false;
};

}  // namespace

MonkeyReport playMonkey(const MonkeyOptions& options) {
    MonkeyReport report;
    std::mt19937_64 chance(options.seed);
    const TemporaryFolder data;
    const double totalMs = options.minutes * 60000;
    for (double played = 0; played < totalMs && report.violations.empty(); ++report.starts) {
        GameRun run(options, data.path(), chance, report);
        // Half the time the logo screen gets the monkey too.
        if (chance() % 2 == 0) run.logIn();
        // The last run is cut to the time left: with 100000 ms to go, a draw of 5 minutes (300000
        // ms) plays 100000.
        const double ms =
            std::min(std::uniform_real_distribution(2.0, 15.0)(chance) * 60000, totalMs - played);
        run.play(ms);
        played += ms;
    }
    return report;
}

}  // namespace vantor
