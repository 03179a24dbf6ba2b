// Battles between the menus, with the zone server.
#include "battle/WinUI.h"
#include "platform/files/Files.h"
#include "shell/HomeUI.h"
#include "shell/LogoUI.h"
#include "shell/Net.h"
#include "tests/battle/BattleTest.h"
#include "tests/support/AppTest.h"
#include "tools/sim/Players.h"
#include "tools/sim/Referee.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// Plays battles as part of a full session: log in, fight, see the result, return home, and check
// the gold and the records of wins and losses. Further tests leave a battle at different phases,
// by quitting or by a forced update, and make sure that no node, sound or unit outlives it. The
// last one damages the package and expects a usable home screen after each refusal. A result can
// be closed only once the app is idle, which is why the helpers wait before they press.
class WholeGameTest : public AppTest {
protected:
    void logIn(AppOptions options = {}) {
        launch(std::move(options));
        app->logIn();
    }
    void awaitResult() {
        ASSERT_TRUE(app->runUntil([] { return findInHud<WinUI>() != nullptr; }));
    }
    void closeResult() {
        app->run(2000);
        app->awaitIdle();
        app->press(closeButton);
        EXPECT_TRUE(atHome());
    }
    static bool atHome() { return find<HomeUI>(*UiUtil::mainui) && !Global::inFighting; }
};

TEST_F(WholeGameTest, ABattleIsWonPaidAndFollowedByAnother) {
    logIn();
    const int purse = GameUtil::Gold;
    app->selectHero(3);
    // So that the win does not hang on the tuning, the enemy never rises and the player buys everything.
    DataManager::addFile("config", "captions\nid\tadd_time\tup_time\n1\t30\t0");
    // The battle has to start after the table is replaced, or it would be set up with the old
    // numbers.
    app->startBattle();
    hero().gold = 100000;

    {
        ActivePlayer player(*app);
        Referee referee(*app);
        // 108000 frames, half an hour at 60 a second, so that a battle which never ends fails the
        // test instead of hanging it.
        for (int frame = 0; frame < 30 * 60 * 60 && !Global::gameOver; ++frame) {
            player.play();
            app->runFrames(1);
            referee.check();
        }
        EXPECT_THAT(referee.violations(), IsEmpty());
    }
    // Also catches a loop that ran out of frames. The sums below hold only for a win.
    ASSERT_TRUE(Global::gameWin);
    // With 3 heroes killed this is 500 + 300 = 800.
    const int winnings = 500 + 100 * hero().killHero;
    awaitResult();
    EXPECT_EQ(findInHud<WinUI>()->gold, winnings);
    EXPECT_TRUE(App::shown("image/ui/win/win.png"));
    closeResult();
    EXPECT_EQ(GameUtil::Gold, purse + winnings);
    EXPECT_EQ(GameUtil::getHeroWin(3), 1);
    EXPECT_EQ(GameUtil::getHeroTime(3), Global::fightTime);
    EXPECT_EQ(app->audio.music.path, "sound/select.mp3");

    app->run(1000);
    app->selectHero(2);
    app->startBattle();
    // The same count as in any fresh battle: units left over from the first one would raise it.
    EXPECT_EQ(Global::objectList.size(), 24U);
    EXPECT_EQ(std::tuple(hero().id, hero().lv, Global::myMonLv, Global::enMonLv), std::tuple(2, 1, 1, 1));
    hero().killHero = 2;
    app->run(1000);  // the server takes no battle of under a second
    // The enemy's base falls first and the player's second, and the battle must still be shown as
    // lost.
    fellBase(Camp::enemy);
    fellBase(Camp::player);
    awaitResult();
    EXPECT_TRUE(App::shown("image/ui/win/lose.png"));
    closeResult();

    // After a new login the gold and the loss must still be there. The lost battle, with two
    // heroes killed, has added 100.
    logIn();
    EXPECT_EQ(GameUtil::Gold, purse + winnings + 100);
    EXPECT_EQ(GameUtil::getHeroLose(2), 1);
}

TEST_F(WholeGameTest, AResultWaitsForTheBusyFlagAndIsSentOnce) {
    logIn();
    const int purse = GameUtil::Gold;
    app->startBattle(someTeams);
    Global::hurtList[4]->camp = Camp::player;  // charmed
    app->run(1000);
    fellBase(Camp::enemy);
    GameUtil::gameState = GameState::busy;
    awaitResult();
    app->run(5000);
    EXPECT_EQ(GameUtil::Gold, purse);
    std::vector<Point> tiles;
    for (const auto& tile : findAll<HurtItem>(overlay())) tiles.push_back(tile->position());
    // A column grows by 150 for each hero: 5, 155, 305. The fifth tile is the charmed hero's: it
    // goes by the present camp, so it is fourth on the left at {35, 455}, and the sixth is only
    // second on the right at {490, 155}.
    EXPECT_EQ(tiles, (std::vector<Point>{{35, 5}, {35, 155}, {35, 305}, {490, 5}, {35, 455}, {490, 155}}));

    // Neither way out is open between the clearing of the flag and the next frame.
    GameUtil::gameState = GameState::idle;
    app->press(closeButton);
    platform().stage.onDeactivate();
    app->press(quitButton);
    ASSERT_FALSE(atHome());
    app->press(continueButton);

    closeResult();
    // With no hero killed the win pays 500. A second payment, from the presses that had no effect,
    // would show as 1000.
    EXPECT_EQ(GameUtil::Gold, purse + 500);
    EXPECT_EQ(GameUtil::getHeroWin(3), 1);
}

// The order matters: reach() compares with >=, so whatever follows scrolling also has the enemy's
// base fall.
enum class Phase { loading, fighting, paused, scrolling, result };

// Runs each test once per phase. A test calls reach(), notes the living nodes with watchNodes(),
// leaves the battle in its own way, and then calls expectAllGone() and expectNextBattleRuns().
class TeardownTest : public WholeGameTest, public testing::WithParamInterface<Phase> {
protected:
    // With a corpse and its countdown, a cut-in, a tip and whatever the melee has in flight.
    void reach(Phase phase) {
        logIn();
        if (phase == Phase::loading) {
            Global::teams = someTeams;
            HomeUI::goBattle();
            // Stops part way through loading, with five bundles in and no battle begun.
            ASSERT_TRUE(app->runUntil([] { return Global::gafFile.size() == 5; }));
            return;
        }
        app->startBattle(someTeams);
        app->run(25000);
        Global::hurtList[1]->setToDead();
        hero().doAction(Slot::super);
        app->tap(findInHud<FightActBar>()->healButton());
        if (phase == Phase::paused) app->press(pauseButton);
        if (phase >= Phase::scrolling) fellBase(Camp::enemy);
        // Long enough for the last step to take effect, but short of the result, which has its own
        // wait below.
        app->run(100);
        if (phase == Phase::result) awaitResult();
        app->awaitIdle();
    }

    void watchNodes() {
        // The list holds weak pointers, so watching a node does not keep it alive.
        for (const Node* layer : {&UiUtil::mGpuStage->root(), &overlay()})
            for (const NodePtr& node : findAll<Node>(*layer)) nodes_.push_back(node);
    }

    void expectAllGone() {
        EXPECT_FALSE(Global::inFighting);
        app->runFrames(1);
        // Counts the watched nodes whose expired() is still false, which are those that something
        // still owns.
        EXPECT_EQ(std::ranges::count(nodes_, false, &std::weak_ptr<Node>::expired), 0);
        app->audio.effects.clear();
        // A timer left over from the battle gets 40 seconds to fire; a sound, an overlay node or a
        // unit would then give it away.
        app->run(40000);
        EXPECT_THAT(app->audio.effects, IsEmpty());
        EXPECT_THAT(overlay().children(), IsEmpty());
        EXPECT_THAT(Global::objectList, IsEmpty());
        EXPECT_FALSE(GameUtil::busy());
    }

    void expectNextBattleRuns() {
        app->startBattle(someTeams);
        app->run(1000);
        EXPECT_GT(Global::hurtList[1]->x, 700);
    }

private:
    std::vector<std::weak_ptr<Node>> nodes_;
};

TEST_P(TeardownTest, QuittingLeavesNothingBehind) {
    reach(GetParam());
    // Sending the app away brings up the menu with the quit button. It comes before watchNodes()
    // so that the menu's own nodes are watched too.
    platform().stage.onDeactivate();
    watchNodes();
    app->press(quitButton);
    EXPECT_TRUE(atHome());
    expectAllGone();
    // A fallen base is not enough: in the scrolling phase the win is not yet recorded, and
    // quitting then forfeits it.
    EXPECT_EQ(GameUtil::getHeroWin(3), GetParam() == Phase::result ? 1 : 0);
    expectNextBattleRuns();
}

TEST_P(TeardownTest, AForcedUpdateLeavesNothingBehind) {
    reach(GetParam());
    watchNodes();
    // An outdated table version makes the server demand an update, so the callback must not run
    // and the logo screen has to appear.
    GameUtil::fver = "1";
    Net::call({{"m", "login"}}, [](const Reply&) { ADD_FAILURE() << "the server took stale tables"; });
    ASSERT_TRUE(app->runUntil([] { return find<LogoUI>(*UiUtil::mainui) != nullptr; }));
    expectAllGone();
    app->logIn();
    expectNextBattleRuns();
}

// A phase added to the enum is tested only once it is listed here as well.
INSTANTIATE_TEST_SUITE_P(From, TeardownTest,
                         testing::Values(Phase::loading, Phase::fighting, Phase::paused, Phase::scrolling,
                                         Phase::result));

TEST_F(WholeGameTest, ABattleThatCannotBeSetUpEndsAtAUsableHomeScreen) {
    constexpr const char* failed = "战斗加载失败,请稍后重试.";
    const TemporaryFolder copy;
    const fs::path package = fs::canonical(programFolder() / "package");
    fs::copy(package, copy.path(), fs::copy_options::recursive);
    logIn({.headless = {.packageFolder = copy.path()}});

    const auto expectRefused = [this](const char* toast) {
        Global::teams = someTeams;
        HomeUI::goBattle();
        // Home and busy together mark the moment of refusal; the toast is read before the wait for
        // idle.
        ASSERT_TRUE(app->runUntil([] { return atHome() && GameUtil::busy(); }));
        app->run(100);
        EXPECT_THAT(toasts(), ElementsAre(toast));
        app->awaitIdle();
    };
    // In the order of loading, since what has loaded stays.
    for (const char* file : {"image/ui/all.xml", "image/atf/2.jpg", "image/g/hp", "image/g/bun_4"}) {
        SCOPED_TRACE(file);
        // The std::string makes this compare the text, not the two pointers.
        const bool absent = file == std::string("image/g/hp");
        absent ? void(fs::remove(copy.path() / file))
               : replaceFile(copy.path() / file, "not what it should be");
        expectRefused(absent ? "缺少文件-hp.zip" : failed);
        // Puts the file back so that the next round fails at its own file and not at this one.
        fs::copy(package / file, copy.path() / file, fs::copy_options::overwrite_existing);
    }

    DataManager::addFile("class", "captions\nid\tclass\n3\tNobody");
    expectRefused(failed);
    EXPECT_THAT(app->missing, testing::Contains(testing::HasSubstr("Nobody")));

    DataManager::addFile("class", *readFile(package / "data/class.txt"));
    // After all the refusals a battle must still start, with its full number of units.
    app->startBattle();
    EXPECT_EQ(Global::objectList.size(), 24U);
}

}  // namespace
}  // namespace vantor
