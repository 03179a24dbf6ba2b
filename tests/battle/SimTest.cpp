// The simulator: its checks, its players and its batches.
#include <limits>

#include "g/Monster.h"
#include "tests/battle/BattleTest.h"
#include "tools/sim/Batch.h"
#include "tools/sim/Referee.h"
#include "tools/sim/Simulation.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Monster& creep() {
    return *Global::objectList.back()->asMonster();
}

// A rule broken once the battle is under way, and when the referee must have said so.
struct Foul {
    const char* verdict;
    Callback prepare, commit;
    int afterMs = 0;
};

Foul stuck(const char* verdict, State state, int afterMs) {
    const auto hold = [state] { hero().state = state; };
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
        referee.check();
        if (prepare) prepare();
        ASSERT_THAT(checkAfter(0), IsEmpty());
        commit();
        if (afterMs > 0) {
            referee.check();
            EXPECT_THAT(checkAfter(afterMs - 100), IsEmpty());
        }
        EXPECT_THAT(checkAfter(afterMs > 0 ? 200 : 0), ElementsAre(HasSubstr(verdict)));
    }
}

TEST(SimulationTest, TheSeedDecidesTheBattle) {
    const auto play = [](std::uint64_t seed, PlayerKind player) {
        return simulate({.seed = seed, .hero = 4, .player = player, .limitSeconds = 60});
    };
    const BattleReport first = play(7, PlayerKind::active);
    EXPECT_NE(play(8, PlayerKind::active).hash, first.hash);
    EXPECT_NE(play(7, PlayerKind::idle).hash, first.hash);
    EXPECT_EQ(play(7, PlayerKind::active).json(), first.json());
    EXPECT_THAT(first.json(), HasSubstr(R"("result":"timeout","seconds":60,)"));
    EXPECT_THAT(first.violations, IsEmpty());
}

TEST(SimulationTest, TheActivePlayerFightsCastsAndBuys) {
    const BattleReport report = simulate({.seed = 2, .hero = 3, .limitSeconds = 600});
    EXPECT_THAT(report.violations, IsEmpty());
    EXPECT_GT(report.level, 1);
    EXPECT_GT(report.upgrades, 0);
    EXPECT_GT(report.supers, 0);
}

TEST(SimulationTest, ABattleThatCannotBeSetUpIsAViolation) {
    const BattleReport report = simulate({.hero = 25});
    EXPECT_EQ(report.result, Outcome::failed);
    EXPECT_THAT(report.violations, ElementsAre(HasSubstr("bun_25")));
}

TEST(BatchTest, JobsKeepTheOrderAndADeadOneIsAnError) {
    std::string output;
    const auto take = [&](const Verdict& verdict) { output += verdict.line + (verdict.passed ? " " : "! "); };
    const auto work = [](int index) {
        if (index == 5) std::_Exit(1);
        return Verdict{index != 3, std::to_string(index)};
    };
    for (const int jobs : {1, 3, 8}) {
        runBatch(5, jobs, work, take);
        EXPECT_EQ(std::exchange(output, {}), "0 1 2 3! 4 ");
    }
    EXPECT_THROW(runBatch(9, 2, work, take), std::runtime_error);
}

}  // namespace
}  // namespace vantor
