// The battle screen: set-up, waves, taps, camera, pause and end.
#include "battle/FightTimesBar.h"
#include "battle/LoadingUI.h"
#include "battle/PauseUI.h"
#include "battle/WinUI.h"
#include "battle/ZoomUI.h"
#include "g/Magic.h"
#include "platform/files/Files.h"
#include "shell/AlertUI.h"
#include "shell/GameSound.h"
#include "shell/HomeUI.h"
#include "tests/battle/BattleTest.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// The offset at which the right edge of a field 6400 wide meets the right edge of a view 1136
// wide: -5264.
constexpr int farthestCamera = -(6400 - 1136);

class FightTest : public BattleTest {
protected:
    // Both in seconds. Has to come before the battle starts, as it replaces the table that the
    // battle reads.
    void setIntervals(int wave, int levelUp) {
        setTable("config",
                 "id\tadd_time\tup_time\n1\t" + std::to_string(wave) + "\t" + std::to_string(levelUp));
    }
    // Counts the dead too: each unit has a serial number.
    static int wavesSoFar() {
        // The heroes and buildings of the set-up use up as many numbers as one wave of both sides,
        // hence the minus one. With 6 creeps a side, the 24 units of a new battle give 24 / 12 - 1
        // = 1.
        const int newest = std::ranges::max(Global::objectList, {}, &GameObject::index)->index;
        return newest / (2 * Global::waveSize) - 1;
    }
    // The scroll as drawn, which may differ from Global::offX: the scroll at the end of a battle
    // moves this one alone.
    static double camera() { return Global::scene->parent()->x; }
    static const Node& strip() { return *App::shown("image/atf/1.png")->parent(); }
    // Stands for the player leaving the app, which opens the pause panel.
    static void deactivate() { platform().stage.onDeactivate(); }
    // Here x is in the minimap's own coordinates, not those of the screen.
    void tapMap(double x) { arena.tap(findInHud<ZoomUI>()->localToGlobal({x, 25})); }
};

TEST_F(FightTest, SetsUpHeroesThenBuildingsThenCreeps) {
    // No frame is run, so the units still stand where the set-up put them.
    ASSERT_TRUE(arena.startBattle(someTeams));

    const auto& units = Global::objectList;
    ASSERT_EQ(units.size(), 24U);
    // Three heroes a side, then three buildings a side, with the player's first each time. Other
    // tests rely on this order when they index the lists.
    const std::array xs{747, 651, 656, 5441, 5537, 5539, 500, 1300, 2100, 5900, 5100, 4300};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(units[i]->x, xs[i]);
        EXPECT_EQ(units[i]->oldCamp, i % 6 < 3 ? Camp::player : Camp::enemy);
        EXPECT_EQ(units[i]->body, i < 6 ? Body::hero : i % 3 == 0 ? Body::base : Body::tower);
        EXPECT_EQ(units[i]->id, i < 6 ? someTeams[i] : 0);
        // The first unit is the player's own hero, which waits for taps.
        EXPECT_EQ(units[i]->autoFight, i != 0);
    }
    // The first creep of each side: the 12 creeps follow the 12 heroes and buildings, six for each
    // camp.
    EXPECT_EQ(units[12]->id, 3);
    EXPECT_EQ(units[18]->id, 29);
    EXPECT_FALSE(findInHud<LoadingUI>());
    EXPECT_EQ(platform().stage.frameRate(), 60);
    EXPECT_EQ(arena.audio.music.path, "sound/hy9.mp3");
}

TEST_F(FightTest, WavesAndLevelUpsKeepTheirIntervalsAndAPauseOwesOnlyOne) {
    setIntervals(4, 1);
    start();
    // A fallen building must miss the level-ups, as the last level in the list below shows.
    Global::baseList[5]->setToDead();
    arena.run(3900);
    // The first wave came with the set-up and the next is due after 4 seconds. Three level-ups
    // have passed by now: 1 + 3 = 4.
    EXPECT_EQ(wavesSoFar(), 1);
    EXPECT_EQ(Global::enMonLv, 4);
    arena.run(200);
    EXPECT_EQ(wavesSoFar(), 2);

    press(pauseButton);
    arena.run(61000);
    // The clock on the screen runs on during the pause: about 4 seconds and 61 more.
    EXPECT_EQ(findInHud<FightTimesBar>()->text(), "01:05");
    EXPECT_EQ(wavesSoFar(), 2);
    press(continueButton);
    arena.run(500);
    // Some 15 waves and 61 levels fell due during the pause, but one of each is made up: the third
    // wave, and level 5 to 6.
    EXPECT_EQ(wavesSoFar(), 3);
    EXPECT_EQ(Global::enMonLv, 6);

    arena.run(7000);
    // Seven more seconds would give 13, so the level stops at 10.
    EXPECT_EQ(Global::enMonLv, 10);
    std::vector<int> levels;
    for (const Tower* building : Global::baseList) levels.push_back(building->lv);
    // The player's three buildings stay at 1, the enemy's base and standing tower follow the
    // creeps, and the fallen tower keeps its level.
    EXPECT_THAT(levels, ElementsAre(1, 1, 1, 10, 10, 1));
    EXPECT_EQ(Global::objectList.back()->lv, 10);
}

TEST_F(FightTest, AnIntervalOfZeroOrLessMeansNone) {
    setIntervals(0, -3);
    start();
    arena.run(2000);
    EXPECT_EQ(wavesSoFar(), 1);
    EXPECT_EQ(Global::enMonLv, 1);
}

TEST_F(FightTest, OnlyTapsOnTheOpenFieldMoveTheHero) {
    start();
    // The pairs 240 and 241, and 530 and 529, mark the exact edges of the field that takes taps.
    const std::pair<Point, bool> taps[] = {
        {{600, 240}, false},                      // the sky
        {{100, 530}, false},                      // the bottom band
        {{301, 515}, false},                      // the gap between two buttons of the bar
        {{600, 241}, true},  {{100, 529}, true},  // through the foreground strip
    };
    for (const auto& [at, moves] : taps) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        // Undoes what an accepted tap leaves behind, so that each tap is judged alone.
        hero().setToWait();
        Global::floor->removeChildren();
        Global::inViewMap = true;
        arena.tap(at);
        EXPECT_EQ(hero().state == State::gohelp, moves);
        // An accepted tap also drops a marker on the floor.
        EXPECT_EQ(find<Magic>(*Global::floor) != nullptr, moves);
        EXPECT_EQ(Global::inViewMap, !moves);
    }
}

TEST_F(FightTest, AHeroThatCannotActSaysWhyOnTheFieldAndOnTheBar) {
    start();
    // The cases show which reason wins: the state first, then the stun, and the charm last. The
    // charm stays set throughout, but is named only when the hero waits without being stunned.
    const struct {
        State state;
        bool stunned;
        const char *onField, *onBar;
    } cases[] = {{State::dead, true, "已经死了.", "已经死了哦"}, {State::ice, true, "冰冻中", "冰冻中"},
                 {State::daodi, true, "倒地中", "倒地中"},       {State::floated, true, "浮空中", "浮空中"},
                 {State::wait, true, "眩晕中", "眩晕中"},        {State::wait, false, "魅惑中", "魅惑中"}};
    hero().isControlled = true;
    for (const auto& [state, stunned, onField, onBar] : cases) {
        hero().state = state;
        hero().inXuanYun = stunned;
        Global::inViewMap = true;
        arena.tap({600, 400});
        EXPECT_THAT(takeTips(), ElementsAre(onField));
        // The tap still gives the camera back to the hero, though he cannot walk.
        EXPECT_FALSE(Global::inViewMap);
        arena.tap(*bar().skillButton(Slot::skill1));
        EXPECT_THAT(takeTips(), ElementsAre(onBar));
        // A refused skill must not start its cooldown.
        EXPECT_TRUE(bar().skillButton(Slot::skill1)->canDo);
        EXPECT_EQ(hero().state, state);
    }
}

TEST_F(FightTest, TheCameraFollowsAWalkUntilTheMinimapTakesIt) {
    start();
    // The camera puts the hero at 568, the middle of the view. For 300 that would be 268, which is
    // held at 0; 668.5 gives -100.5, cut to -100; 6000 gives -5432, held at the far end.
    for (const auto& [x, offset] : {std::pair{300.0, 0}, {668.5, -100}, {6000.0, farthestCamera}}) {
        hero().x = x;
        Global::reSetOffx();
        EXPECT_EQ(Global::offX, offset);
        EXPECT_EQ(strip().x, camera());
    }

    hero().x = 747;
    // The minimap now holds the camera, until a tap on the field hands it back.
    tapMap(10);
    EXPECT_EQ(Global::offX, 0);
    arena.tap({1100, 378});
    arena.runFrames(10);
    EXPECT_EQ(Global::offX, toInt(568 - hero().x));

    tapMap(235);
    EXPECT_EQ(Global::offX, farthestCamera);
    arena.tap(findInHud<ZoomUI>()->localToGlobal({74, 70}));  // on the kill counter
    arena.runFrames(10);
    // Ten frames later the camera is still where the minimap put it; one unit there is 27 on the
    // field.
    EXPECT_EQ(Global::offX, -50 * 27);
    EXPECT_EQ(findInHud<ZoomUI>()->viewX(), 50);
    arena.tap({100, 300});
    // The tap is turned into a place on the field by adding the scroll: 1350 + 100.
    EXPECT_EQ(hero().targetX, 50 * 27 + 100);
}

TEST_F(FightTest, OnePausePanelHoldsTheBattleAndSwitchesTheSound) {
    start();
    const Role& ally = *Global::hurtList[1];
    press(pauseButton);
    // Leaving the app while the panel is open must not add a second one.
    deactivate();
    EXPECT_EQ(findAll<PauseUI>(overlay()).size(), 1U);

    const Point held = ally.position();
    // This would send the hero walking if the panel let it through.
    arena.tap({100, 400});
    arena.run(1000);
    EXPECT_EQ(ally.position(), held);
    EXPECT_EQ(hero().state, State::wait);

    // The first press turns the sound off and the second turns it on again. The label names what
    // the next press will do, so it reads "off" while the sound is on.
    for (const bool open : {false, true}) {
        press("image/ui/z3.png");
        EXPECT_EQ(GameSound::isOpen, open);
        EXPECT_EQ(arena.audio.music.playing, open);
        EXPECT_EQ(findAll<MyText>(*findInHud<PauseUI>())[1]->text(), open ? "声音:关" : "声音:开");
    }

    // While the game is busy, the buttons of the panel do nothing.
    GameUtil::gameState = GameState::busy;
    press(continueButton);
    press(quitButton);
    EXPECT_TRUE(Global::gamePause);
    GameUtil::gameState = GameState::idle;
    press(continueButton);
    arena.runFrames(2);
    EXPECT_FALSE(findInHud<PauseUI>());
    EXPECT_NE(ally.position(), held);
}

TEST_F(FightTest, TheFirstBattleShowsItsLoadingScreenOnceItsAtlasIsIn) {
    arena.loadBattle(someTeams);
    EXPECT_TRUE(Global::sAssets.atlas("all"));
    EXPECT_TRUE(findInHud<LoadingUI>());
}

TEST_F(FightTest, MenusThatComeBackDuringTheAtlasStartNoBattleBehindThem) {
    Global::teams = someTeams;
    HomeUI::goBattle();
    // Stops in the gap between the start of the stage and the arrival of the atlas, which the next
    // check confirms.
    ASSERT_TRUE(arena.runUntil([] { return UiUtil::mGpuStage->started(); }));
    ASSERT_FALSE(Global::sAssets.atlas("all"));
    UiUtil::showUI<HomeUI>();
    arena.run(5000);
    EXPECT_FALSE(Global::inFighting);
    EXPECT_THAT(overlay().children(), IsEmpty());
    // The abandoned attempt must not keep a later battle from starting.
    start();
}

// A package whose battle atlas cannot be read; the rest links to the real one.
class BrokenAtlasTest : public testing::Test {
protected:
    static HeadlessOptions withBrokenAtlas(const fs::path& folder) {
        const fs::path package = fs::canonical(programFolder() / "package");
        for (const auto& entry : fs::recursive_directory_iterator(package)) {
            const fs::path link = folder / fs::relative(entry.path(), package);
            // Folders are made anew and files are linked. The iterator yields a folder before its
            // contents, so the parent of each link exists.
            entry.is_directory() ? void(fs::create_directory(link)) : fs::create_symlink(entry.path(), link);
        }
        replaceFile(folder / "image/ui/all.xml", "not an atlas");
        return {.packageFolder = folder};
    }
    // The failure is known from the trace that names the file.
    bool atlasFailed() const {
        return std::ranges::any_of(
            arena.traces, [](const std::string& line) { return line.find("all.xml") != std::string::npos; });
    }
    void TearDown() override { EXPECT_THAT(arena.errors, IsEmpty()); }

    // Declared before the arena, so that the folder is there when the arena starts and is removed
    // after it has gone.
    TemporaryFolder package;
    Arena arena{withBrokenAtlas(package.path())};
};

TEST_F(BrokenAtlasTest, AFailureAfterTheMenusCameBackLeavesThemAsTheyAre) {
    Global::teams = someTeams;
    HomeUI::goBattle();
    ASSERT_TRUE(arena.runUntil([] { return UiUtil::mGpuStage->started(); }));
    // If the atlas had already failed here, the test would pass through the wrong order of events.
    ASSERT_FALSE(atlasFailed());
    // As a data update that the server demands leaves them: another screen, and its toast.
    UiUtil::showUI<HomeUI>();
    const NodePtr screen = UiUtil::mainui->children().back();
    AlertUI::show("update", 20, 5);

    ASSERT_TRUE(arena.runUntil([this] { return atlasFailed(); }, 1000));
    arena.run(100);
    // The late failure must neither change the screen nor add a toast of its own.
    EXPECT_EQ(UiUtil::mainui->children().back(), screen);
    const auto toasts = findAll<AlertUI>(*UiUtil::topui);
    ASSERT_EQ(toasts.size(), 1U);
    EXPECT_EQ(toasts[0]->text(), "update");
    // The toast keeps the game busy until it has faded out completely, not just until it begins to
    // fade.
    EXPECT_TRUE(GameUtil::busy());
    arena.run(5000);
    EXPECT_LT(toasts[0]->alpha, 1) << "fading";
    EXPECT_TRUE(GameUtil::busy());
    arena.run(500);
    EXPECT_FALSE(GameUtil::busy());
    EXPECT_THAT(UiUtil::topui->children(), IsEmpty());
    EXPECT_FALSE(Global::inFighting);
}

TEST_F(FightTest, APauseDuringLoadingStaysOnTopAndHoldsTheStart) {
    arena.loadBattle(someTeams);
    deactivate();
    ASSERT_TRUE(arena.runUntil([] { return Global::myhero != nullptr; }));
    arena.run(1000);

    const Role& ally = *Global::hurtList[1];
    // The units and the bars are added after the panel, which has to stay above them.
    EXPECT_EQ(overlay().children().back(), findInHud<PauseUI>());
    // Still at the place given by the set-up, a second after the hero appeared.
    EXPECT_EQ(ally.x, 651);
    EXPECT_FALSE(ally.mc->inPlay());
    press(continueButton);
    arena.run(1000);
    EXPECT_GT(ally.x, 651);
    EXPECT_TRUE(ally.mc->inPlay());
}

TEST_F(FightTest, QuittingAbandonsTheLoadingAtAnyPoint) {
    // Quits before the first bundle, after one and after twelve.
    for (const std::size_t loaded : {0, 1, 12}) {
        arena.loadBattle(someTeams);
        ASSERT_TRUE(arena.runUntil([&] { return Global::gafFile.size() >= loaded; }));
        deactivate();
        press(quitButton);
        arena.run(5000);
        EXPECT_TRUE(find<HomeUI>(*UiUtil::mainui));
        // No bundle arrives in the five seconds after quitting, so the loading has really stopped.
        EXPECT_EQ(Global::gafFile.size(), loaded);
        EXPECT_THAT(Global::objectList, IsEmpty());
    }
    start();
    EXPECT_FALSE(Global::gamePause);
}

TEST_F(FightTest, TheEndScrollMovesTheFieldAloneAndAPauseHoldsIt) {
    start();
    // A little over 3 seconds, so that the time of the fight is clearly 3 below.
    arena.run(3100);
    fellBase(Camp::enemy);
    // The first frame notices the fall, and the scroll is under way when the panel opens.
    arena.runFrames(2);
    press(pauseButton);
    const double held = camera();
    arena.run(5000);
    EXPECT_EQ(camera(), held);
    EXPECT_FALSE(findInHud<WinUI>());
    press(continueButton);

    ASSERT_TRUE(arena.runUntil([] { return findInHud<WinUI>() != nullptr; }, 2100));
    // The field has travelled to the fallen base, while the foreground strip and the stored offset
    // stay at 0.
    EXPECT_EQ(camera(), farthestCamera);
    EXPECT_EQ(strip().x, 0);
    EXPECT_EQ(Global::offX, 0);
    // Neither the pause nor the scroll counts as fighting time.
    EXPECT_EQ(Global::fightTime, 3);
    EXPECT_EQ(findInHud<FightTimesBar>()->text(), "00:03");
    EXPECT_EQ(findInHud<ZoomUI>()->viewX(), 240);
}

TEST_F(FightTest, APauseOpenedAsTheBaseFallsHoldsNothingThatComesAfterIt) {
    start();
    arena.run(3100);
    fellBase(Camp::player);
    // One frame less than in the test above: the panel opens before the scroll has begun, and then
    // does not hold it.
    arena.runFrames(1);
    press(pauseButton);
    ASSERT_TRUE(arena.runUntil([] { return findInHud<WinUI>() != nullptr; }, 2500));
    EXPECT_EQ(camera(), 0);
    // The result lies above the pause panel, which stays open beneath it.
    EXPECT_EQ(overlay().children().back(), findInHud<WinUI>());
    EXPECT_TRUE(findInHud<PauseUI>());
}

TEST_F(FightTest, BundlesAreEvictedOnlyFromTheBudgetOn) {
    const auto play = [this](const BattleFlags::Teams& teams) {
        ASSERT_TRUE(arena.startBattle(teams));
        press(pauseButton);
        press(quitButton);
    };
    play({1, 2, 3, 4, 5, 6});
    const TextureAtlas* atlas = Global::sAssets.atlas("all");
    // Hero 1 plays in each of the battles below, hero 2 in neither of the next two. Holding the
    // textures here lets the test ask them later whether they were released.
    const TexturePtr kept = Global::gafTextures.at("bun_1"), evicted = Global::gafTextures.at("bun_2");
    const TexturePtr atlasPicture = atlas->region("f_0")->texture;

    // Just below the budget nothing goes; at the budget itself, bundles that the new teams do not
    // need are released.
    Global::GPU_NUM = Global::GPU_Max - 0.01;
    play({1, 7, 8, 9, 10, 11});
    EXPECT_FALSE(evicted->released());
    Global::GPU_NUM = Global::GPU_Max;
    play({1, 7, 8, 9, 10, 12});
    EXPECT_TRUE(evicted->released());
    EXPECT_EQ(Global::gafFile.size(), 19U);
    EXPECT_EQ(Global::gafTextures.at("bun_1"), kept);
    EXPECT_EQ(atlas->region("f_0")->texture, atlasPicture);
    // Evicted bundles have to load again when their heroes return.
    play({1, 2, 3, 4, 5, 6});
}

}  // namespace
}  // namespace vantor
