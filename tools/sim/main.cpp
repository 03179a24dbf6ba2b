// vantor-sim: plays whole battles without a window, and prints a line of JSON for each.
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "shell/GameUtil.h"
#include "tools/sim/Batch.h"
#include "tools/sim/Simulation.h"

namespace vantor {
namespace {

struct Options {
    int battles = 1, jobs = 1;
    std::uint64_t seed = 1;
    // The 0 can only come from leaving the option out, since --hero accepts 1 and up.
    int hero = 0;  // 0: each in turn
    std::string player = "active";
    std::string tables;
};

// The options are bound by reference, so `options` must outlive the parsing.
void describe(CLI::App& app, Options& options) {
    // Has to come first, because these defaults are only passed on to options added later. The
    // help then shows each field's initial value.
    app.option_defaults()->always_capture_default();
    app.add_option("--battles", options.battles, "How many to play")->check(CLI::Range(1, 1000000));
    app.add_option("--seed", options.seed, "Of the first battle; each further one takes the next")
        ->check(CLI::NonNegativeNumber);
    // The empty default text keeps the internal 0 out of the help.
    app.add_option("--hero", options.hero, "The player's hero; without it, each in turn from hero 1")
        ->check(CLI::Range(1, GameUtil::heroCount))
        ->default_str("");
    app.add_option("--player", options.player, "Who plays it")->check(CLI::IsMember({"idle", "active"}));
    app.add_option("--tables", options.tables, "A folder of sys_*.txt to use in place of the package's")
        ->check(CLI::ExistingDirectory);
    app.add_option("--jobs", options.jobs, "Processes to play on; the output is the same")
        ->check(CLI::Range(1, 256));
}

// Depends only on the options and the index, so any process can play any battle. With --seed 10,
// index 2 plays seed 12, and without --hero it plays hero 3; after the last hero the count begins
// at 1 again.
Verdict play(const Options& options, int index) {
    const BattleReport report =
        simulate({.seed = options.seed + static_cast<std::uint64_t>(index),
                  .hero = options.hero != 0 ? options.hero : index % GameUtil::heroCount + 1,
                  .player = options.player == "idle" ? PlayerKind::idle : PlayerKind::active,
                  .tablesFolder = options.tables});
    // Only violations fail a battle. A loss or a timeout passes, while a failed setup does not, as
    // it is reported as a violation.
    return {report.violations.empty(), report.json()};
}

bool playAll(const Options& options) {
    bool clean = true;
    // Runs in the parent process whatever the number of jobs, so `clean` sees every verdict that
    // arrives.
    const auto print = [&clean](const Verdict& verdict) {
        clean = clean && verdict.passed;
        fmt::print("{}\n", verdict.line);
        std::fflush(stdout);
    };
    runBatch(
        options.battles, options.jobs, [&](int index) { return play(options, index); }, print);
    return clean;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    try {
        CLI::App app("Plays battles through the real game, checks every frame, and fails on a broken rule.");
        vantor::Options options;
        vantor::describe(app, options);
        // The macro returns from main by itself, with CLI11's own exit code, on a parse error or
        // after --help.
        CLI11_PARSE(app, argc, argv);
        return vantor::playAll(options) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "vantor-sim: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
