// One whole battle, played and checked without a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/BattleScreen.h"
#include "tools/sim/Players.h"

namespace vantor {

// All that a battle depends on.
struct BattlePlan {
    std::uint64_t seed = 1;  // also draws the other five heroes
    int hero = 1;            // the player's, with its super skill
    PlayerKind player = PlayerKind::active;
    std::filesystem::path tablesFolder;  // default: the package's
    int limitSeconds = 30 * 60;
};

enum class Outcome { win, loss, timeout, failed };  // the last: it could not be set up

struct BattleReport {
    std::uint64_t seed = 0;
    BattleFlags::Teams teams{};
    Outcome result = Outcome::failed;
    int seconds = 0, frames = 0;
    // The player's: its hero's last level, the tower and creep levels that it bought, and so on.
    int level = 0, upgrades = 0, supers = 0, kills = 0, deaths = 0;
    std::vector<std::string> violations;
    std::uint64_t hash = 0;

    // On one line.
    std::string json() const;
};

// On a platform of its own, so no other may exist meanwhile.
BattleReport simulate(const BattlePlan& plan);

}  // namespace vantor
