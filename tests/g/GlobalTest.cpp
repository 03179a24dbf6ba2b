// The battle's lists, queries, end and teardown, and the small things that it shows.
#include "anim/GAFTimelinesManager.h"
#include "anim/GameImg.h"
#include "g/Bullet.h"
#include "g/DeadCD.h"
#include "g/Magic.h"
#include "g/PopText.h"
#include "g/SuperCG.h"
#include "g/heroes/Roster.h"
#include "tests/g/Field.h"

namespace vantor {
namespace {

using namespace testing;
using GlobalTest = Field;
using DisplayTest = Field;

// Lists the names of the pictures inside a node, by which the display tests tell what is drawn.
// The tests below set up units on a Field, act through the Global functions or the Field's
// helpers, and compare lists, positions and states. Many use animate instead of run, so that clips
// and countdowns move on while the units take no step of their own.
std::vector<std::string> regions(const Node& inside) {
    std::vector<std::string> names;
    for (const auto& picture : findAll<GameImg>(inside)) names.push_back(picture->str);
    return names;
}

TEST_F(GlobalTest, DistancesTruncateEachDifferenceAndIncludeTheirBound) {
    Monster& origin = creep(Camp::player, {0, 0});
    Monster& other = creep(Camp::enemy, {100.9, 0});
    EXPECT_EQ(Global::getDistance(other, origin), 100);
    EXPECT_TRUE(Global::checkHaveTarget(origin, 100));
    EXPECT_FALSE(Global::checkHaveTarget(origin, 99));
    // Both differences are cut towards zero, so half a pixel either way is no distance at all.
    other.moveTo({-0.5, 0.5});
    EXPECT_EQ(Global::getDistance(other, origin), 0);
    EXPECT_FALSE(Global::checkHaveTarget(origin, -1));
    other.moveTo({100, 1});
    // The square of the distance is 10001, just over 100 times 100, so the single pixel in height
    // is enough to put it out of reach.
    EXPECT_FALSE(Global::checkHaveTarget(origin, 100));
}

TEST_F(GlobalTest, EachQueryHasItsOwnIdeaOfATarget) {
    Role& asker = player("Gin");
    creep(Camp::player, {3001, groundY});
    Role& far = hero("Luffy", Camp::enemy, {3123, groundY});
    Monster& dying = creep(Camp::enemy, {3010, groundY + 30});
    Monster& walking = creep(Camp::enemy, {2905, groundY});
    Monster& floating = creep(Camp::enemy, {3020, groundY});
    dying.setToDead();
    floating.setFukong();

    // The floating creep at 20 px and the dying one at about 32 are passed over for the walking
    // one at 95.
    EXPECT_EQ(Global::findNearMonster(asker, 200), &walking);
    // This query does accept a floating unit.
    EXPECT_EQ(Global::findNearRole(asker, 200), &floating);
    EXPECT_EQ(Global::findNearHero(asker, 123), &far);
    EXPECT_EQ(Global::findNearHero(asker, 122), nullptr);
    // Here the floating creep is passed over but the dying one is taken. It stands 30 px lower, so
    // a range of 29 in the next line leaves it out.
    EXPECT_EQ(Global::findNearObject_Yrange(asker, 100, 30), &dying);
    EXPECT_EQ(Global::findNearObject_Yrange(asker, 100, 29), &walking);
}

TEST_F(GlobalTest, ThreatsToABaseCountByBirth) {
    creep(Camp::enemy, {900, groundY}).camp = Camp::player;
    creep(Camp::enemy, {901, groundY});
    creep(Camp::player, {600, groundY}).camp = Camp::enemy;
    // Just the first creep counts: it was born an enemy, though it has changed sides, and stands
    // at 900. The second is one pixel too far, and the third was born on the player's side.
    EXPECT_EQ(Global::getEmenyNum(Camp::player), 1);
    EXPECT_EQ(Global::getCampNum(Camp::enemy), 2);
}

TEST_F(GlobalTest, AWaveTakesItsSidesLevelAndSpawnPoints) {
    Global::enMonLv = 3;
    Global::addMonsterWave(Camp::enemy, 6);
    Global::addMonsterWave(Camp::player, 6);
    ASSERT_THAT(Global::objectList, SizeIs(12));
    // The first wave fills places 0 to 5 and the second 6 to 11, so 4 is an enemy and 6 the
    // player's first.
    EXPECT_EQ(Global::objectList[4]->position(), (Point{215 + 5720, 249}));
    // Level 3 gives the enemy 400 hp on top of the row's 1000. The player's creep below keeps
    // 1000, as only the enemy's level was raised.
    EXPECT_EQ(Global::objectList[4]->hp, 1400);
    EXPECT_EQ(Global::objectList[6]->position(), (Point{794, 308}));
    EXPECT_EQ(Global::objectList[6]->hp, 1000);
    EXPECT_THAT(effects(*Global::scene), AllOf(SizeIs(12), Each("cloud")));
}

TEST_F(GlobalTest, UnitsAreSortedBehindEffectsEvenInAPause) {
    const auto effect = Global::scene->place<Magic>({}, "cloud", 1);
    Monster& front = creep(Camp::player, {100, 450});
    Monster& back = creep(Camp::player, {100, 300});
    Tower& level = building(Body::base, Camp::player, {100, 450});
    setPaused(true);
    run(100);
    // The base and the front creep share a height of 450, and the building goes behind. The effect
    // was placed first and at height 0, yet ends up in front of the units.
    EXPECT_THAT(Global::scene->children(),
                ElementsAre(Pointer(&back), Pointer(&level), Pointer(&front), effect));
    EXPECT_EQ(back.position(), (Point{100, 300}));
}

TEST_F(GlobalTest, AUnitThatLeavesDuringTheWalkCostsNoOtherItsStep) {
    Role& burning = hero("Gin", Camp::player, {1000, groundY});
    Monster& next = creep(Camp::player, {100, groundY});
    burning.hp = 1;
    burning.setInFire();
    // The fire burns on while no unit steps, so that the hero dies in the first step of the battle
    // that follows.
    animate(1100);
    ASSERT_TRUE(runUntil([&] { return burning.isDead(); }));
    // Exactly one step. Had the hero's removal shifted the list under the loop, this creep would
    // have been skipped and still stand at 100.
    EXPECT_EQ(next.x, 100 + next.speedX);
}

TEST_F(GlobalTest, TheEnemysBaseWinsTheBattleUnlessThePlayersFallsWithIt) {
    addBuildings();
    Role& me = player("Gin");
    Monster& walker = creep(Camp::enemy, {3500, groundY});
    Monster& dying = creep(Camp::enemy, {3500, groundY});
    dying.setToDead();
    Global::addBullet(std::make_shared<Bullet>(me, "ball", Point{0, 0}, Point{900, 0}));
    // Place 3 is the enemy's base, and 8000 is all it has.
    hit(me, *Global::baseList[3], 8000);
    Global::update();
    EXPECT_TRUE(Global::gameOver && Global::gamePassCGOver && Global::gameWin);
    EXPECT_THAT(Global::bullets, IsEmpty());
    EXPECT_EQ(walker.state, State::wait);
    EXPECT_EQ(dying.state, State::dead);
    // After the end a blow takes nothing from the hero.
    hit(walker, me, 500);
    EXPECT_EQ(lost(me), 0);

    hit(walker, *Global::baseList[0], 8000);
    // The new check overrules the win that was already recorded.
    Global::checkBaseIsDead();
    EXPECT_FALSE(Global::gameWin);
}

TEST_F(GlobalTest, TeardownFreesEveryUnitAndSilencesItsCountdown) {
    Role& me = player("Kenshin");
    Role& foe = hero("Gin", Camp::enemy, {3100, groundY});
    Monster& removed = creep(Camp::enemy, {3200, groundY});
    hit(removed, me, 1);
    hit(me, removed, 1000);
    animate(clipMs + 1100);
    // The creep has left the scene but must still exist, because the hero's hurtByWho points to it
    // in the next line.
    ASSERT_EQ(removed.parent(), nullptr);
    EXPECT_EQ(me.hurtByWho->killHero, 0);
    hit(foe, me, 1);
    // Leaves a skill half done and, with the blow below, a dead hero counting down, so that the
    // teardown meets both.
    cast(me, Slot::skill2, &foe);
    animateToKey(me, 10);
    hit(me, foe, 10000);

    // The references above dangle after the teardown, so weak pointers are taken while the units
    // still exist.
    const std::vector<std::weak_ptr<Object>> units{me.weak_from_this(), foe.weak_from_this(),
                                                   removed.weak_from_this()};
    Global::dispose();
    for (const auto& unit : units) EXPECT_TRUE(unit.expired());
    EXPECT_EQ(Global::myhero, nullptr);
    // The player's choice of hero outlasts the battle; 12 is Kenshin's id.
    EXPECT_EQ(Global::teams[0], 12);
    // Long enough for a countdown that was left running to come due and touch a freed hero.
    run(5000);
    EXPECT_THAT(Global::objectList, IsEmpty());
}

TEST_F(GlobalTest, TheHudIsRedrawnWhileItIsThere) {
    struct Panel : HudPanel, HudGauge {
        int shown = 0, drawn = 0;
        void updateShow() override { ++shown; }
        void drawBar() override { ++drawn; }
    };
    Role& me = player("Gin");
    Monster& foe = creep(Camp::enemy, {3100, groundY});
    auto panel = std::make_shared<Panel>();
    // One object stands in both places, so its count of updates is that of the two together.
    Global::zoom = Global::tophead = panel;
    Global::headItem = panel;
    hit(foe, me, 10);
    hit(me, foe, 1000);
    EXPECT_EQ(panel->drawn, 1);
    EXPECT_EQ(panel->shown, 2);
    // This was the one owner, so the blow that follows finds no panel and must do without.
    panel.reset();
    hit(foe, me, 10000);
    EXPECT_TRUE(me.isDead());
}

TEST_F(GlobalTest, WhatIsMissingIsNamedAndHoldsNobodyUp) {
    EXPECT_EQ(createHero("Nobody"), nullptr);
    // Row 77 is not in the skill table, so the hero has one skill that can be read and one that
    // cannot.
    setHero("Zoro", {{"skills", "401,77"}});
    for (const char* timeline : {"zoro_super", "zoro_super_eff"}) GAFTimelinesManager::disposeById(timeline);
    Role& me = player("Zoro");
    Monster& foe = creep(Camp::enemy, {3300, groundY});
    cast(me, Slot::super, nullptr);
    // With its timeline gone the action has no clip to end it, yet the hero must return to waiting
    // and the blow must still land.
    EXPECT_TRUE(animateUntil([&] { return me.state == State::wait; }));
    EXPECT_GT(lost(foe), 0);

    Global::monsterTypes = {99, 99};
    Global::addMonsterWave(Camp::enemy, 1);
    run(1000);
    for (const char* name : {"Nobody", "skill 77", "zoro_super_eff", "monster 99"}) {
        EXPECT_THAT(device.missing, Contains(HasSubstr(name)));
    }
}

TEST_F(DisplayTest, AnEffectCallsBackAfterItHasLeftUnlessItsUnitWentFirst) {
    const auto effect = Global::scene->place<Magic>({}, "hp", -2);
    // A negative scale mirrors the clip sideways only; its height takes the plain size.
    EXPECT_EQ(effect->children()[0]->scaleX, -2);
    EXPECT_EQ(effect->children()[0]->scaleY, 2);
    bool left = false;
    effect->callBack = [&] { left = effect->parent() == nullptr; };
    Tower& tower = building(Body::tower, Camp::enemy, {});
    // The effect goes with the tower, so its callback must not run even after the clip's 2500 ms
    // have passed.
    tower.place<Magic>({}, "hp", 1)->callBack = [] { FAIL(); };
    tower.setToDead();
    animate(clipMs + 100);
    EXPECT_TRUE(left);
}

TEST_F(DisplayTest, NumbersAreSignedCentredAndRise) {
    Global::showBlood({500, 400}, 35, false, NumberColor::damage);
    const auto number = find<Blood>(*Global::scene);
    EXPECT_THAT(regions(*number), ElementsAre("b_-", "b_3", "b_5"));
    // Three glyphs of 12 px overlap by 2 at each of two joints, which makes 32 px, so the row
    // starts at -16.
    EXPECT_EQ(number->children()[0]->x, -(3 * 12 - 2 * 2) / 2);
    EXPECT_EQ(number->position(), (Point{500, 270}));

    Global::showBlood({500, 400}, -20, true, NumberColor::healing);
    EXPECT_THAT(regions(*find<Blood>(*Global::scene)), ElementsAre("d_+", "d_2", "d_0"));
    animate(1000);
    EXPECT_EQ(number->position(), (Point{500, 150}));
    // The first number has left the scene but can still be read through the pointer held here. The
    // second lasts a little longer.
    EXPECT_THAT(numbers(), ElementsAre(20));
    animate(150);
    EXPECT_THAT(numbers(), IsEmpty());
}

TEST_F(DisplayTest, ABarShowsSideLevelAndAtLeastOnePixel) {
    EXPECT_THAT(regions(player("Gin")), IsSupersetOf({"bar_g", "foot"}));
    EXPECT_THAT(regions(hero("Luffy", Camp::player, {})), AllOf(Contains("bar_b"), Not(Contains("foot"))));
    Global::enMonLv = 12;
    const auto bar = find<BloodBar>(creep(Camp::enemy, {}));
    EXPECT_THAT(regions(*bar), ElementsAre("bar_back", "bar_lv", "bar_1", "bar_2", "bar_r"));
    // The bar sits at the top of the clip, which is 150 px high.
    EXPECT_EQ(bar->position(), (Point{-68, -150}));
    EXPECT_EQ(bar->fillWidth(), 90);
    // Half of 90 px is 45. No hp, negative hp and a full value of zero all end at the least width
    // of 1, the last without a division going wrong.
    for (const auto [hp, full, width] : {std::array{1, 2, 45}, {0, 2, 1}, {-5, 2, 1}, {7, 0, 1}}) {
        bar->drawBar(hp, full);
        EXPECT_EQ(bar->fillWidth(), width);
    }
}

TEST_F(DisplayTest, TheCountdownShowsNoDigitsInItsFirstSecond) {
    Role& me = player("Gin");
    me.setToDead();
    const auto countdown = find<DeadCD>(me);
    animate(990);
    EXPECT_THAT(regions(*countdown), ElementsAre("gui"));
    // Brings the time to 1010 ms, just past the first second.
    animate(20);
    EXPECT_THAT(regions(*countdown), ElementsAre("gui", "c_-", "c_2"));
    // The end of the battle removes the countdown without reviving the hero.
    Global::gameOver = true;
    animate(2000);
    EXPECT_EQ(countdown->parent(), nullptr);
    EXPECT_TRUE(me.isDead());
}

TEST_F(DisplayTest, TipsAndCutInsLastASecond) {
    Node& overlay = platform().stage.gpuStage()->overlay();
    player("Gin").doSuperSkill();
    EXPECT_EQ(find<SuperCG>(overlay)->position(), (Point{0, 327}));
    hero("Luffy", Camp::enemy, {}).doSuperSkill();
    EXPECT_EQ(find<SuperCG>(overlay)->position(), (Point{736, 0}));
    const auto tip = overlay.place<PopText>({0, 305}, "冰冻中");
    EXPECT_EQ(tip->width(), 100);
    EXPECT_EQ(overlay.place<PopText>({}, "已经死了.")->width(), 600);
    animate(950);
    // Two cut-ins and two tips, all still there at 950 ms and gone at 1050.
    EXPECT_THAT(overlay.children(), SizeIs(4));
    animate(100);
    EXPECT_THAT(overlay.children(), IsEmpty());
    // The tip rose 60 px from 305, read after it has left the overlay.
    EXPECT_EQ(tip->y, 245);
}

}  // namespace
}  // namespace vantor
