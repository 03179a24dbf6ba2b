// vantor-monkey: taps and drags at random through the whole game, and fails on what breaks it.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/monkey/Monkey.h"

int main(int argc, char** argv) {
    vantor::MonkeyOptions options;
    CLI::App cli(
        "Plays the whole game at random, with the app sent away and the network failing now and then.");
    cli.add_option("--seed", options.seed, "Of the monkey's choices and of each start of the game");
    // Zero minutes would end playMonkey before its first start, and a report without violations
    // counts as success.
    cli.add_option("--minutes", options.minutes, "Of virtual time")->check(CLI::PositiveNumber);
    // On a bad argument or --help this macro returns from main itself, so no game starts.
    CLI11_PARSE(cli, argc, argv);

    const vantor::MonkeyReport report = vantor::playMonkey(options);
    // A list of pairs that each begin with a string becomes a JSON object, here with the options
    // beside the counts, so that a line tells how to repeat its run.
    const nlohmann::json line = {{"seed", options.seed},
                                 {"minutes", options.minutes},
                                 {"taps", report.taps},
                                 {"drags", report.drags},
                                 {"deactivations", report.deactivations},
                                 {"outages", report.outages},
                                 {"starts", report.starts},
                                 {"battles", report.battles},
                                 {"violations", report.violations}};
    fmt::print("{}\n", line.dump());
    return report.violations.empty() ? 0 : 1;
}
