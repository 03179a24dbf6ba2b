/*
 * Brings up the game's static state on a headless platform and starts battles in it. The
 * constructor resets that state, feeds the tables to DataManager and lets the menu time pass. A
 * battle then starts from GameUtil::heroList and Global::teams, which must be filled before
 * HomeUI::goBattle, and the waits end on flags in Global.
 */
#include "tools/sim/Arena.h"

#include <stdexcept>

#include "base/DataManager.h"
#include "battle/FightUI.h"
#include "battle/Reset.h"
#include "platform/files/Files.h"
#include "shell/HomeUI.h"
#include "shell/UiUtil.h"
#include "shell/Vantor.h"

namespace vantor {
namespace fs = std::filesystem;
namespace {

// Cooldowns count from the launch, and no player is in a battle at once.
constexpr double timeInMenusMs = 60000;

void readTable(const fs::path& file) {
    const auto text = readFile(file);
    if (!text) throw std::runtime_error("cannot read " + file.string());
    DataManager::addFile(file.filename().string(), *text);
}

void readTables(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        readTable(entry.path());
        ++count;
    }
    if (count == 0) throw std::runtime_error("no tables in " + folder.string());
}

}  // namespace

Arena::Arena(HeadlessOptions options, fs::path tablesFolder) : Headless(std::move(options)) {
    // An earlier Arena whose constructor threw never ran its destructor, so the reset is needed
    // here too.
    resetGame();
    readTable(packageFolder() / "data/class.txt");
    readTables(tablesFolder.empty() ? packageFolder() / "server" : std::move(tablesFolder));
    Vantor::prepare({.makeBattleScreen = FightUI::make});
    platform().stage.setFrameRate(1);
    run(timeInMenusMs);
}

Arena::~Arena() {
    // Runs before the Headless base is destroyed, so the reset still has its platform.
    resetGame();
}

void Arena::loadBattle(const BattleFlags::Teams& teams, bool superUnlocked) {
    GameUtil::heroList = {{.type = teams[0], .skills = GameUtil::skillCount - (superUnlocked ? 0 : 1)}};
    Global::teams = teams;
    HomeUI::goBattle();
    runUntil([] { return Global::inFighting; });
}

bool Arena::startBattle(const BattleFlags::Teams& teams, bool superUnlocked) {
    loadBattle(teams, superUnlocked);
    // A fight that breaks off clears inFighting, which ends the wait with no hero set.
    runUntil([] { return Global::myhero != nullptr || !Global::inFighting; });
    return Global::myhero != nullptr;
}

}  // namespace vantor
