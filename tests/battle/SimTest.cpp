// The simulator: its checks, its players and its batches.
#include <fmt/ranges.h>

#include <chrono>
#include <fstream>
#include <limits>

#include "g/Monster.h"
#include "platform/core/Strings.h"
#include "platform/files/Files.h"
#include "tests/battle/BattleTest.h"
#include "tools/sim/Batch.h"
#include "tools/sim/Referee.h"
#include "tools/sim/Simulation.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Breaks rules on purpose to see that the referee reports them, plays whole simulated battles on
// sound and on spoiled tables, and runs batches of jobs in which one dies. The referee cases each
// run in an Arena of their own, where a check before and after every step lets the referee compare
// states. The simulations are judged by the violations in their report. creep() serves the referee
// cases and needs a monster as the last entry of objectList.
Monster& creep() {
    return *Global::objectList.back()->asMonster();
}

// A rule broken once the battle is under way, and when the referee must have said so.
struct Foul {
    // Part of the text of the one violation that the referee must report.
    const char* verdict;
    // prepare sets the scene and must itself break no rule; commit is the foul. An empty prepare
    // is skipped.
    Callback prepare, commit;
    // Zero means that the very next check must report the foul. Otherwise the report must come
    // within 100 ms either side of this time.
    int afterMs = 0;
};

Foul stuck(const char* verdict, State state, int afterMs) {
    const auto hold = [state] { hero().state = state; };
    // Playing as many frames a second as the clip has makes it last one second, whatever the hero:
    // 40 frames at 40 a second.
    return {verdict, [] { hero().mc->setFps(hero().mc->totalFrames()); }, hold, afterMs};
}

TEST(RefereeTest, EveryCheckCanFail) {
    const auto killHero = [] { hero().setToDead(); };
    const Foul fouls[] = {
        {"is listed twice", {}, [] { Global::objectList.push_back(&hero()); }},
        {"rose from the dead", [] { creep().setToDead(); }, [] { creep().state = State::walk; }},
        {"rose from the dead", killHero, [] { hero().setToReLive(); }},
        {"died twice", killHero, [] { ++hero().deadNum; }},
        {"is listed while dead", killHero, [] { Global::addObject(Object::share(hero())); }},
        {"is dead, but shows walk", killHero, [] { hero().hurtStr = "walk"; }},
        {"was not revived on time", killHero, [] { hero().dispose(); }, 3050},
        {"has moved", {}, [] { Global::baseList[1]->x += 1; }},
        {"no finite position", {}, [] { creep().x = std::numeric_limits<double>::infinity(); }},
        {"error: oops", {}, [] { contain([] { throw std::runtime_error("oops"); }); }},
        stuck("is still busy", State::skill, 11000),
        stuck("is still held", State::pause, 13000),
        stuck("is still frozen", State::ice, 13000),
        stuck("is still floated", State::floated, 13000),
        stuck("is still down", State::daodi, 13000),
    };
    for (const auto& [verdict, prepare, commit, afterMs] : fouls) {
        SCOPED_TRACE(verdict);
        Arena arena;
        ASSERT_TRUE(arena.startBattle(someTeams));
        // The clock runs but no unit does, so nothing mends the foul.
        UiUtil::mGpuStage->setFrameHandler(Owner::app(), {});
        Referee referee(arena);
        const auto checkAfter = [&](int ms) {
            arena.run(ms);
            referee.check();
            return referee.violations();
        };
        // Lets the referee see the units as they were before anything is done to them.
        referee.check();
        if (prepare) prepare();
        // Shows that the preparation alone is no foul, and lets the referee see its outcome, such
        // as a hero that is dead before it rises.
        ASSERT_THAT(checkAfter(0), IsEmpty());
        commit();
        if (afterMs > 0) {
            // A state that lasts too long is timed from when the referee first sees it, so it has
            // to look once right after the foul. For 11000 ms it must then be silent at 10900 and
            // have spoken at 11100.
            referee.check();
            EXPECT_THAT(checkAfter(afterMs - 100), IsEmpty());
        }
        // Exactly one violation may be there, so a foul that also sets off another check fails the
        // test.
        EXPECT_THAT(checkAfter(afterMs > 0 ? 200 : 0), ElementsAre(HasSubstr(verdict)));
    }
}

TEST(SimulationTest, TheSeedDecidesTheBattle) {
    const auto play = [](std::uint64_t seed, PlayerKind player) {
        return simulate({.seed = seed, .hero = 4, .player = player, .limitSeconds = 60});
    };
    const BattleReport first = play(7, PlayerKind::active);
    // Changing either the seed or the player must change the battle, while the same pair must give
    // the same report to the last character.
    EXPECT_NE(play(8, PlayerKind::active).hash, first.hash);
    EXPECT_NE(play(7, PlayerKind::idle).hash, first.hash);
    EXPECT_EQ(play(7, PlayerKind::active).json(), first.json());
    EXPECT_THAT(first.json(), HasSubstr(R"("result":"timeout","seconds":60,)"));
    EXPECT_THAT(first.violations, IsEmpty());
}

TEST(SimulationTest, TheActivePlayerFightsCastsAndBuys) {
    const BattleReport report = simulate({.seed = 4, .hero = 3, .limitSeconds = 600});
    EXPECT_THAT(report.violations, IsEmpty());
    EXPECT_GT(report.level, 1);
    EXPECT_GT(report.upgrades, 0);
    EXPECT_GT(report.supers, 0);
}

TEST(SimulationTest, ABattleThatCannotBeSetUpIsAViolation) {
    // Hero 25 has no bundle in the package, and the one violation has to name the file that was
    // wanted.
    const BattleReport report = simulate({.hero = 25});
    EXPECT_EQ(report.result, Outcome::failed);
    EXPECT_THAT(report.violations, ElementsAre(HasSubstr("bun_25")));
}

// Takes a table's file name, a column key and a cell, and gives the cell to write.
using Spoiler = std::function<std::string(const std::string&, const std::string&, const std::string&)>;

// The package's tables, every cell but the keys passed through `spoil`.
void writeTables(const std::filesystem::path& folder, const Spoiler& spoil) {
    for (const auto& entry : std::filesystem::directory_iterator(programFolder() / "package" / "server")) {
        auto lines = split(readFile(entry.path()).value_or(""), "\n");
        // The first line holds captions and the second the column keys, so data starts at index 2.
        // A table without a second line throws here.
        const auto columns = split(lines.at(1), "\t");
        for (std::size_t line = 2; line < lines.size(); ++line) {
            auto cells = split(lines[line], "\t");
            // Cell 0 is the row's key and stays as it is, so that rows can still be found. Cells
            // beyond the last column have no key to pass on and are copied unchanged.
            for (std::size_t i = 1; i < cells.size() && i < columns.size(); ++i)
                cells[i] = spoil(entry.path().filename(), columns[i], cells[i]);
            lines[line] = fmt::format("{}", fmt::join(cells, "\t"));
        }
        std::ofstream(folder / entry.path().filename()) << fmt::format("{}", fmt::join(lines, "\n"));
    }
}

// Every number of every table may be emptied, negative, huge or no number at all: whole battles still
// play to their end, soon, and break no rule. A battle may refuse to start, when a hero's number names
// a bundle that the package lacks.
TEST(SimulationTest, SpoiledNumbersBreakNoBattle) {
    const std::vector<std::string> values{"",      "x",      "0",   "-1",  "-2147483648", "2147483647",
                                          "1e308", "-1e308", "nan", "1.5", "2:-7",        "-9e99,9e99"};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Random random(seed);
        TemporaryFolder tables;
        writeTables(tables.path(), [&](const std::string&, const std::string&, const std::string& cell) {
            // Only the first character counts, so lists such as "3,5" or "2:7" are spoiled too.
            // The cast is needed because isdigit is undefined for negative values, which the bytes
            // of non-ASCII text can be.
            const bool number =
                !cell.empty() && (std::isdigit(static_cast<unsigned char>(cell[0])) || cell[0] == '-');
            // About one number in seven is spoiled. Cells that are no number draw nothing from the
            // generator.
            if (!number || random.next() >= 0.15) return cell;
            // A draw of 0.5 gives index 6 of the 12 values, "1e308". The draw has to stay below 1
            // to keep the index in range.
            return values[static_cast<std::size_t>(random.next() * values.size())];
        });
        const auto start = std::chrono::steady_clock::now();
        const BattleReport report = simulate({.seed = seed,
                                              .hero = static_cast<int>(seed % 24) + 1,
                                              .tablesFolder = tables.path(),
                                              .limitSeconds = 900});
        // This is real time, not game time: 900 seconds of battle must be simulated within 90.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(90)) << report.json();
        // A refusal to start is accepted only for that reason; a battle that did start must be
        // without violations.
        if (report.result == Outcome::failed) {
            EXPECT_THAT(report.violations, testing::Each(HasSubstr("could not be set up")));
        } else {
            EXPECT_THAT(report.violations, IsEmpty());
        }
    }
}

// Creeps that cannot hurt and walk away from the fight, arriving each second, would never fall.
TEST(SimulationTest, CreepsThatNeverFallDoNotPileUp) {
    TemporaryFolder tables;
    const std::map<std::string, std::string> spoiled{
        {"add_time", "1"}, {"speed", "-1e308"}, {"keyNum", "1e308"}};
    writeTables(tables.path(),
                [&](const std::string& table, const std::string& column, const std::string& cell) {
                    // Other tables may use the same column names, so the change is limited to
                    // these two.
                    const bool read = table == "sys_config.txt" || table == "sys_monster.txt";
                    return read && spoiled.contains(column) ? spoiled.at(column) : cell;
                });
    Arena arena({}, tables.path());
    ASSERT_TRUE(arena.startBattle(someTeams));
    arena.run(120000);
    // One arrival a second for 120 seconds would leave about 120 creeps on a side if none were
    // removed. The count goes by oldCamp, since camp can change during a battle.
    for (const Camp camp : {Camp::player, Camp::enemy}) {
        EXPECT_LE(std::ranges::count_if(
                      Global::objectList,
                      [camp](GameObject* unit) { return unit->asMonster() && unit->oldCamp == camp; }),
                  60);
    }
}

TEST(BatchTest, JobsKeepTheOrderAndADeadOneIsAnError) {
    std::string output;
    const auto take = [&](const Verdict& verdict) { output += verdict.line + (verdict.passed ? " " : "! "); };
    const auto work = [](int index) {
        // _Exit ends the whole process without any cleanup, so the work has to run in processes
        // apart from the test's own. The batches of 5 stop at index 4 and never get here.
        if (index == 5) std::_Exit(1);
        return Verdict{index != 3, std::to_string(index)};
    };
    // One job at a time, fewer jobs than the 5 pieces of work, and more. Results must arrive in
    // order of index in all three, with the failed 3 marked but not stopping the 4.
    for (const int jobs : {1, 3, 8}) {
        runBatch(5, jobs, work, take);
        EXPECT_EQ(std::exchange(output, {}), "0 1 2 3! 4 ");
    }
    // Nine pieces do include index 5, and its death must surface as an exception instead of a
    // missing line.
    EXPECT_THROW(runBatch(9, 2, work, take), std::runtime_error);
}

}  // namespace
}  // namespace vantor
