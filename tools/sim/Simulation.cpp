/*
 * Plays one battle from a plan and turns it into a report. An Arena sets the battle up, then each
 * frame goes from the player's taps through the game to the Referee's checks. The figures are read
 * from the game's static state while the Arena still exists. A battle that cannot be set up still
 * yields a report, with the reason among its violations.
 */
#include "tools/sim/Simulation.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "battle/FightActBar.h"
#include "g/Global.h"
#include "g/Role.h"
#include "shell/HomeUI.h"
#include "tools/sim/Arena.h"
#include "tools/sim/Referee.h"

namespace vantor {
namespace {

const char* nameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::win: return "win";
        case Outcome::loss: return "loss";
        case Outcome::timeout: return "timeout";
        case Outcome::failed: break;
    }
    return "failed";
}

std::string whyNotSetUp(const Arena& arena) {
    std::string text = "the battle could not be set up";
    for (const auto* lines : {&arena.errors, &arena.missing})
        for (const std::string& line : *lines) text += "; " + line;
    return text;
}

// Call only after startBattle has returned true: the active player binds to Global::myhero when it
// is made, and the figures below are read through it.
void fight(Arena& arena, const BattlePlan& plan, BattleReport& report) {
    const auto player = makePlayer(plan.player, arena);
    Referee referee(arena);
    const int start = now();
    for (; !Global::gameOver && report.seconds < plan.limitSeconds; ++report.frames) {
        player->play();
        arena.runFrames(1);
        referee.check();
        // Whole seconds of game time, rounded down: 1999 ms count as 1. The loop stops after the
        // first frame that reaches the limit.
        report.seconds = (now() - start) / 1000;
    }

    const auto bar = findInHud<FightActBar>();
    const Outcome decided = Global::gameWin ? Outcome::win : Outcome::loss;
    // A battle decided in the very frame that reaches the limit still counts as won or lost.
    report.result = Global::gameOver ? decided : Outcome::timeout;
    report.level = Global::myhero->lv;
    // Levels start at 1, so towers at level 3 and creeps at level 5 make 2 + 4 = 6 upgrades.
    report.upgrades = (bar->towers().cost->lv - 1) + (bar->creeps().cost->lv - 1);
    report.supers = player->supers();
    report.kills = Global::myhero->killHero;
    report.deaths = Global::myhero->deadNum;
    report.violations = referee.violations();
    report.hash = referee.hash();
}

}  // namespace

BattleReport simulate(const BattlePlan& plan) {
    Arena arena({.seed = plan.seed}, plan.tablesFolder);
    // The draw of the teams has to come after the Arena is built with the seed, or the seed would
    // not settle it.
    BattleReport report{.seed = plan.seed, .teams = HomeUI::randomArray(plan.hero)};
    if (arena.startBattle(report.teams)) {
        fight(arena, plan, report);
    } else {
        // The result keeps its default, Outcome::failed.
        report.violations.push_back(whyNotSetUp(arena));
    }
    return report;
}

std::string BattleReport::json() const {
    const nlohmann::ordered_json line{{"seed", seed},
                                      {"hero", teams[0]},
                                      {"teams", teams},
                                      {"result", nameOf(result)},
                                      {"seconds", seconds},
                                      {"frames", frames},
                                      {"level", level},
                                      {"upgrades", upgrades},
                                      {"supers", supers},
                                      {"kills", kills},
                                      {"deaths", deaths},
                                      {"violations", violations},
                                      {"hash", fmt::format("{:016x}", hash)}};
    // An indent of -1 keeps it all on one line, and line breaks inside strings are escaped, as
    // runBatch needs. Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vantor
