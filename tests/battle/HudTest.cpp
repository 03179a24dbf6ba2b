// The action bar, its buttons and the gauges.
#include "battle/HeadItem.h"
#include "battle/LoadingUI.h"
#include "battle/TopHead.h"
#include "battle/ZoomUI.h"
#include "g/Monster.h"
#include "platform/render/GlRenderer.h"
#include "shell/comp/MySwf.h"
#include "tests/battle/BattleTest.h"
#include "tests/platform/Pixels.h"

namespace vantor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using HudTest = BattleTest;

// An empty result means that the node shows no number at all.
std::vector<int> numbersIn(const Node& node) {
    std::vector<int> numbers;
    for (const auto& digits : findAll<NumImage>(node)) numbers.push_back(digits->value);
    return numbers;
}

TEST_F(HudTest, ACooldownCountsDownAndIsReadyASecondLater) {
    const struct {
        int seconds, readyAfterMs;
    } cases[] = {{3, 4000}, {10, 11000}, {7, 8017}, {100, 101333}, {0, 17}, {-5, 17}, {400, 400000}};
    // Sets the length of a frame, on which the expected times depend.
    platform().stage.setFrameRate(60);
    arena.runFrames(1);
    for (const auto& [seconds, readyAfterMs] : cases) {
        SCOPED_TRACE(seconds);
        SkillCDItem button(101);
        button.cdTime = seconds;
        button.doAction();
        const int used = now();
        std::vector<int> shown;
        // The limit ends the loop if the button never becomes ready.
        while (!button.canDo && now() - used < 500000) {
            const auto digits = numbersIn(button);
            // Notes a number when it first appears: 3 seconds give 3, 2, 1, and a zero is not
            // shown.
            if (!digits.empty() && (shown.empty() || shown.back() != digits[0])) shown.push_back(digits[0]);
            arena.runFrames(1);
            button.updateShow();
        }
        // Allows for about two frames either way.
        EXPECT_NEAR(now() - used, readyAfterMs, 40);
        // A number skipped or shown twice would change this count; zero and negative times show
        // none.
        EXPECT_EQ(std::ssize(shown), std::max(seconds, 0));
        EXPECT_THAT(numbersIn(button), IsEmpty());
    }
}

using ButtonPixels = GlTest;

TEST_F(ButtonPixels, ANewButtonIsDarkWithinItsRoundedCornersUntilItsFirstStep) {
    root.place<Shape>({})->fillRect({0, 0, 200, 200}, {white});
    const auto button = root.place<SkillCDItem>({}, 101);
    // Without the picture, just the shade lies over the white ground and can be measured.
    find<MyImage>(*button)->visible = false;
    constexpr std::uint32_t shaded = 0x808080;
    // Pairs of neighbouring pixels on the diagonal, one inside the rounded corner and one outside
    // it.
    expectPixels({{53, 53, shaded}, {3, 3, shaded}, {2, 2, white}, {102, 102, shaded}, {103, 103, white}});
    button->updateShow();
    expectPixels({{53, 53, white}, {3, 3, white}});
}

// The shade goes through the stencil only while a skill's sector shows.
TEST_F(ButtonPixels, OnlyACoolingSkillButtonDrawsAMask) {
    auto& gl = dynamic_cast<GlRenderer&>(platform().renderer);
    for (const int id : {SkillCDItem::healId, 101}) {
        SCOPED_TRACE(id);
        root.removeChildren();
        const auto button = root.place<SkillCDItem>({}, id);
        button->cdTime = 3;
        // Taking a screenshot draws a frame, whose count of stencil clears is then read.
        const auto stencilClears = [&] {
            device.screenshot();
            return gl.clears().stencil;
        };
        for (int frame = 0; frame < 3; ++frame) button->updateShow();
        ASSERT_TRUE(button->canDo);
        EXPECT_EQ(stencilClears(), 0) << "new, then ready";

        button->doAction();
        button->updateShow();
        // The heal button is shaded without a sector, so it needs no mask even while it cools.
        EXPECT_EQ(stencilClears(), id == SkillCDItem::healId ? 0 : 1) << "cooling";
        while (!button->canDo) {
            device.run(100);
            button->updateShow();
        }
        button->updateShow();
        EXPECT_EQ(stencilClears(), 0) << "ready again";
    }
}

TEST(BattleFrames, ClearNoStencilOnceTheButtonsAreReady) {
    // Uses the real renderer, as the count comes from there.
    Arena drawn({.realGl = true});
    ASSERT_TRUE(drawn.startBattle(someTeams));
    drawn.runFrames(3);
    EXPECT_EQ(dynamic_cast<GlRenderer&>(platform().renderer).clears().stencil, 0);
    EXPECT_THAT(drawn.errors, IsEmpty());
}

TEST_F(HudTest, TheBarTakesTapsWithinItsRoundedCornersOnly) {
    start();
    const auto takenByTheBar = [](Point local) {
        const Node* hit = overlay().hitTest(bar().localToGlobal(local));
        // The parts of the bar are its direct children, so a hit belongs to it if the parent
        // matches.
        return hit && hit->parent() == &bar();
    };
    EXPECT_TRUE(takenByTheBar({700, 109}));
    EXPECT_TRUE(takenByTheBar({773, 103}));
    // Three units further out than the point before, beyond the curve of the corner.
    EXPECT_FALSE(takenByTheBar({776, 106}));
}

TEST_F(HudTest, TowerLevelsAreSoldUntilTheTableEnds) {
    // Level 2 costs 100 and level 3 costs 150; there is no level 4.
    setTable("tower_exp", "level\tmoney\n1\t0\n2\t100\n3\t150");
    start();
    const NeedYin& price = *bar().towers().cost;
    hero().gold = 90;
    arena.tap(price);  // it lies on the button
    EXPECT_THAT(takeTips(), ElementsAre("银币不足100"));
    EXPECT_EQ(Global::baseList[0]->lv, 1);

    hero().gold = 400;
    // A fallen building is passed over when the others rise.
    Global::baseList[2]->setToDead();
    arena.tap(price);
    EXPECT_THAT(numbersIn(price), ElementsAre(150));
    // The first tap buys level 3, the second finds nothing left to sell and must cost nothing.
    for (int tap = 0; tap < 2; ++tap) arena.tap(*bar().towers().button);
    EXPECT_FALSE(price.visible);
    // The gold, 400 - 100 - 150 = 150, and then the hero's own level.
    EXPECT_THAT(numbersIn(*findInHud<TopHead>()), ElementsAre(150, 1));
    std::vector<int> levels;
    for (const Tower* building : Global::baseList) levels.push_back(building->lv);
    EXPECT_THAT(levels, ElementsAre(3, 3, 1, 1, 1, 1));
    EXPECT_THAT(takeTips(), IsEmpty());
}

TEST_F(HudTest, ACreepLevelGoesToTheCreepsBornOnThePlayersSide) {
    start();
    // Exactly the price, so the purchase has to leave 0.
    hero().gold = bar().creeps().nextPrice();
    // It now fights for the player but was born on the other side, which is what counts for its
    // level.
    Global::objectList.back()->camp = Camp::player;  // charmed
    arena.tap(*bar().creeps().button);
    // A wave born after the purchase must have the new level too, like the creeps already on the
    // field.
    Global::addMonsterWave(Camp::player, 1);

    EXPECT_EQ(hero().gold, 0);
    for (const auto& creep : findAll<Monster>(*Global::scene))
        EXPECT_EQ(creep->lv, creep->oldCamp == Camp::player ? 2 : 1);
}

TEST_F(HudTest, HealingCostsFiftyAndAPauseDelaysTheNext) {
    start();
    const SkillCDItem& button = bar().healButton();
    hero().moveTo({1500, 400});  // away from the base's healing
    hero().hp = 100;
    hero().gold = 49;
    arena.tap(button);
    EXPECT_THAT(takeTips(), ElementsAre("银币不足50哦"));

    hero().gold = 120;
    // The second tap falls into the cooldown, so the hero heals once and pays once: 100 + 2000 and
    // 120 - 50.
    for (int tap = 0; tap < 2; ++tap) arena.tap(button);
    EXPECT_EQ(hero().hp, 2100);
    EXPECT_EQ(hero().gold, 70);

    press(pauseButton);
    arena.run(10000);
    // The number stands still during the pause.
    EXPECT_THAT(numbersIn(button), ElementsAre(3));
    press(continueButton);
    arena.runFrames(1);
    // Ten paused seconds take off a single second when the battle goes on.
    EXPECT_THAT(numbersIn(button), ElementsAre(2));

    arena.run(3100);
    hero().setToDead();
    arena.tap(button);
    EXPECT_EQ(hero().gold, 20);
    EXPECT_TRUE(hero().isDead());
}

TEST_F(HudTest, ASkillKeepsAGoodLockAndElsePrefersAHero) {
    start();
    Role& enemy = *Global::hurtList[3];
    GameObject& creep = *Global::objectList.back();
    hero().super_4_Range = 300;
    // One point short of a full gauge, the button still picks a target and turns the hero.
    hero().sp = Role::fullSP - 1;  // it aims, and casts nothing
    const auto aim = [&](GameObject* lock, double enemyDx, double creepDx) {
        hero().lockTarget = lock;
        enemy.moveTo({hero().x + enemyDx, hero().y});
        creep.moveTo({hero().x + creepDx, hero().y});
        arena.tap(*bar().skillButton(Slot::super));
        return hero().lockTarget;
    };
    // Without a lock, a hero at the very edge of the range comes before a much nearer creep.
    EXPECT_EQ(aim(nullptr, -300, 50), &enemy);
    EXPECT_EQ(hero().moveDir, Dir::left);
    // A lock is kept while it is within range, even with a hero closer by; one step further, at
    // 301, it is dropped.
    EXPECT_EQ(aim(&creep, -100, 300), &creep);
    EXPECT_EQ(hero().moveDir, Dir::right);
    EXPECT_EQ(aim(&creep, -100, 301), &enemy);
    // With the enemy hero out of range, a creep will do.
    EXPECT_EQ(aim(&enemy, 301, 50), &creep);
    creep.asMonster()->setToDead();
    // A dead lock is no target, and nobody else is in range.
    EXPECT_EQ(aim(&creep, 301, 50), nullptr);
    EXPECT_EQ(hero().state, State::wait);
}

TEST_F(HudTest, ASkillStartsAtOnceButNotDuringItsCooldown) {
    start();
    // The second skill breaks into the first. The first is then refused, as its cooldown still
    // runs.
    for (const auto& [slot, starts] :
         {std::pair{Slot::skill1, true}, {Slot::skill2, true}, {Slot::skill1, false}}) {
        const ClipPtr before = hero().mc;
        arena.tap(*bar().skillButton(slot));
        // A skill that starts gives the hero a new clip, so an unchanged one means that the tap
        // did nothing.
        EXPECT_EQ(hero().mc != before, starts);
        EXPECT_EQ(hero().state, State::skill);
        EXPECT_FALSE(bar().skillButton(slot)->canDo);
    }
}

TEST_F(HudTest, TheGaugeFillsAndTheSuperSkillEmptiesIt) {
    start();
    const auto gauge = findInHud<HeadItem>();
    const auto shown = [&] {
        // The width of the filling, and whether the animation that marks a full gauge is visible.
        return std::pair(find<BarFill>(*gauge)->shownWidth(), find<MySwf>(*gauge)->visible);
    };
    hero().addSP_Num(50);
    EXPECT_EQ(shown(), std::pair(51, false));
    hero().addSP_Num(50);
    EXPECT_EQ(shown(), std::pair(102, true));
    arena.tap(*bar().skillButton(Slot::super));
    // An empty gauge keeps a width of 1.
    EXPECT_EQ(shown(), std::pair(1, false));
    EXPECT_EQ(hero().state, State::skill);
}

TEST_F(HudTest, ALockedSuperSkillHasNeitherButtonNorGauge) {
    start(false);
    // The other skills stay available without the super skill.
    EXPECT_TRUE(bar().skillButton(Slot::skill3));
    EXPECT_FALSE(bar().skillButton(Slot::super));
    EXPECT_FALSE(findInHud<HeadItem>()->visible);
}

TEST_F(HudTest, AKillShowsOnThePanelAndTheMinimap) {
    setTable("hero_exp", "level\texp\n1\t0\n2\t100");
    start();
    const auto panel = findInHud<TopHead>();
    const auto kill = [](Role& victim) {
        // Marks the player's hero as the last to strike, so that the kill is credited to him.
        victim.stamp(&hero(), Camp::player, hero().id);
        victim.setToDead();
    };
    kill(*Global::hurtList[3]);
    EXPECT_EQ(find<BarFill>(*panel)->shownWidth(), 64);
    kill(*Global::hurtList[4]);
    kill(*Global::hurtList[5]);
    // The table ends at level 2, so the bar has nothing more to fill towards.
    EXPECT_EQ(find<BarFill>(*panel)->shownWidth(), 1) << "there is no next level";
    EXPECT_THAT(numbersIn(*panel), ElementsAre(150, 2));
    hero().setToDead();
    // Kills first, then deaths.
    EXPECT_THAT(numbersIn(*findInHud<ZoomUI>()), ElementsAre(3, 1));
}

TEST_F(HudTest, TheRunnersStepsAddUp) {
    arena.loadBattle(someTeams);
    const auto runner = find<MySwf>(*findInHud<LoadingUI>());
    // Once the hero exists the set-up is done, and the runner has made all its steps.
    ASSERT_TRUE(arena.runUntil([] { return Global::myhero != nullptr; }));
    EXPECT_EQ(runner->src, "image/s/3");
    EXPECT_NEAR(runner->x, 220 + 178.2, 1e-9);
}

}  // namespace
}  // namespace vantor
