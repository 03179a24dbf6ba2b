// What all heroes share: set-up, decisions, damage, statuses, death and levels.
#include <climits>

#include "tests/g/Field.h"

namespace vantor {
namespace {

using namespace testing;
using RoleTest = Field;

TEST_F(RoleTest, ReadsItsTables) {
    setHero("Gin", {{"act_spd", "250"}, {"act_range", "120"}});
    setHero("Luffy", {{"act_spd", "300"}, {"act_range", "120,40"}});
    setSkill("Gin", Slot::skill2,
             {{"power", "0"}, {"cd", "8.9"}, {"act_range", "300,70"}, {"call_time", "9.5"}});
    setSkill("Gin", Slot::super, {{"reverge_time", "0.25"}});
    Role& gin = player("Gin");
    Role& luffy = hero("Luffy", Camp::enemy, {});
    // One number in act_range serves both axes, so 120 gives 120 twice, while 120,40 is split.
    EXPECT_THAT((std::array{gin.atkCDTime, gin.atkRange, gin.yRange}), ElementsAre(1000, 120, 120));
    EXPECT_THAT((std::array{luffy.atkCDTime, luffy.atkRange, luffy.yRange}), ElementsAre(400, 120, 40));
    EXPECT_EQ(gin.skillAtkRate[Slot::skill2], 1);
    EXPECT_EQ(gin.skill_2_Range, 300);
    EXPECT_EQ(gin.skill_Y_Range[Slot::skill2], 70);
    EXPECT_EQ(gin.skill_Y_Range[Slot::skill1], 0);
    EXPECT_THAT((std::array{gin.virtualCDTime, gin.transformationCDTime}), ElementsAre(9500, 250));

    EXPECT_TRUE(gin.isReady(Slot::normal));
    // The first wait is well short of the 8.9 in the cd cell: it ends between 4040 and 4160 ms.
    animate(4040);
    EXPECT_FALSE(gin.isReady(Slot::skill2));
    animate(120);
    EXPECT_TRUE(gin.isReady(Slot::skill2));
}

// A blow loses the victim's defence, is raised to at least 1 and only then takes the critical
// factor of 1.5, rounded up at the half. So 60 against 15 costs 45, or 67.5 and thus 68 when
// critical; with the factor first it would be 90 - 15 = 75.
TEST_F(RoleTest, OneDamageRuleServesHeroesCreepsAndBuildings) {
    GameObject* victims[] = {&player("Gin"), &creep(Camp::enemy, {}), &building(Body::base, Camp::enemy, {})};
    struct Case {
        int n;
        bool critical;
        int loss;
    };
    for (GameObject* victim : victims) {
        victim->def = 15;
        // Taking 15 from INT_MIN would overflow an int, so the last case needs a guarded
        // subtraction that still ends at 1.
        for (const Case& c :
             {Case{10, false, 1}, {10, true, 2}, {60, false, 45}, {60, true, 68}, {INT_MIN, false, 1}}) {
            victim->hp = victim->fullHP;
            victim->hurt(c.n, Hurt::noAct, 0, c.critical);
            EXPECT_EQ(lost(*victim), c.loss);
        }
    }
}

TEST_F(RoleTest, ABuildingTakesTheTowerRateTruncatedTwice) {
    setHero("Gin", {{"tower_att", "75"}});
    Role& me = player("Gin");
    Tower& tower = building(Body::tower, Camp::enemy, {3100, groundY});
    cast(me, Slot::skill3, &tower);
    animateToKey(me, 11);
    EXPECT_EQ(lost(tower), 74);
    EXPECT_THAT(numbers(), ElementsAre(-74));
}

// Blows by an ally or a creep take hit points without showing a number. The player's own cast
// shows one.
TEST_F(RoleTest, TheStampChoosesNumbersAndSounds) {
    Role& me = player("Gin");
    Role& ally = hero("Luffy", Camp::player, {});
    Role& foe = hero("Zoro", Camp::enemy, {3100, groundY});
    hit(ally, foe, 10);
    hit(creep(Camp::player, {}), foe, 20);
    EXPECT_THAT(numbers(), IsEmpty());
    EXPECT_THAT(takeSounds(), ElementsAre("sound/eff/3.atk_2.mp3"));

    foe.hp = 240;
    cast(me, Slot::skill1, &foe);
    animateToKey(me, 13);
    EXPECT_THAT(numbers(), ElementsAre(-240));
    // takeSounds() empties its list as it hands it over, or the ally's blow would turn up again in
    // this exact match.
    EXPECT_THAT(takeSounds(), ElementsAre("sound/hero/19.skill1.mp3", "sound/eff/19.skill1_1.mp3",
                                          "sound/eff/19.skill1_3.mp3"));
    me.setToDead();
    EXPECT_THAT(takeSounds(), IsSupersetOf({"sound/hero/19.die1.mp3", "sound/hero/3.die2.mp3"}));
}

TEST_F(RoleTest, EnergyComesFromDamageAndTheComputerSpendsItInItsOwnTime) {
    Role& foe = hero("Gin", Camp::enemy, {3000, groundY});
    foe.hurt(1190, Hurt::noAct);
    EXPECT_EQ(foe.sp, 5);
    foe.isSummon = true;
    foe.hurt(1000, Hurt::noAct);
    EXPECT_EQ(foe.sp, 5);
    foe.isSummon = false;

    Role& me = player("Luffy");
    // Adding 500 fills the energy to its limit of 100. The loop ends as soon as the energy is
    // gone, so 0 means that the hero spent it and 100 that sixty blows went by without that.
    const auto pester = [](Role& victim) {
        victim.addSP_Num(500);
        for (int i = 0; i < 60 && victim.sp > 0; ++i) victim.hurt(1, Hurt::noAct);
        return victim.sp;
    };
    animate(10900);
    EXPECT_EQ(pester(foe), 100);
    animate(4200);
    EXPECT_EQ(pester(me), 100);
    foe.setInIce();
    EXPECT_EQ(pester(foe), 100);
    foe.setToWait();
    EXPECT_EQ(pester(foe), 0);
    EXPECT_EQ(foe.hurtStr, "super");
    EXPECT_EQ(pester(foe), 100);
}

// The base stands 50 away and the creeps 100 and 140, yet the hero 470 away is chosen. The walk
// aims 50 short of it, 3470 - 50 = 3420.
TEST_F(RoleTest, TheComputerPrefersAFarHeroToANearCreepAndWalksPastTheRest) {
    Role& ally = hero("Gin", Camp::player, {3000, groundY});
    building(Body::base, Camp::enemy, {3050, groundY});
    Monster& first = creep(Camp::enemy, {3140, groundY});
    creep(Camp::enemy, {3100, groundY});
    Role& foe = hero("Luffy", Camp::enemy, {3470, 350});
    ally.update();
    EXPECT_EQ(ally.state, State::gohelp);
    EXPECT_THAT((std::array{ally.targetX, ally.targetY}), ElementsAre(3420, 350));
    EXPECT_THAT((std::array{ally.speedX, ally.speedY}), ElementsAre(5, -0.6));
    ally.update();
    EXPECT_EQ(ally.state, State::gohelp);

    // With the hero about 1000 away a creep is taken instead: the first one added, although the
    // second is nearer, so the order of the list decides and not the distance.
    foe.x = 4000;
    ally.setToWait();
    ally.update();
    EXPECT_EQ(ally.lockTarget, &first);
    EXPECT_EQ(ally.hurtStr, "atk");
}

TEST_F(RoleTest, TheComputerFiresAReadySkillInReachSevenTimesInTen) {
    setSkill("Gin", Slot::skill1, {{"act_range", "400,30"}});
    Role& ally = hero("Gin", Camp::player, {3000, groundY});
    ally.skill_1_CDTime = 0;
    const auto fired = [&](Point at) {
        Monster& target = creep(Camp::enemy, at);
        int times = 0;
        // canSkill1() must not start the cooldown, or a thousand calls could not say yes some 700
        // times.
        for (int i = 0; i < 1000; ++i) times += ally.canSkill1(target);
        return times;
    };
    // A chance of 0.7 over 1000 draws strays by about 14.5, so the margin of 50 is more than three
    // times that. The reach includes its limit: 30 down counts, 31 does not.
    EXPECT_NEAR(fired({2700, groundY + 30}), 700, 50);
    EXPECT_EQ(ally.moveDir, Dir::left);
    EXPECT_EQ(fired({2700, groundY + 31}), 0);
    EXPECT_EQ(fired({3401, groundY}), 0);
}

TEST_F(RoleTest, ThePlayersHeroLeavesACreepForAHeroButNeverABuilding) {
    Role& me = player("Gin");
    creep(Camp::enemy, {3010, groundY}).setToDaodi();
    Monster& standing = creep(Camp::enemy, {3100, groundY});
    Tower& tower = building(Body::tower, Camp::enemy, {3100, groundY});
    me.update();
    EXPECT_EQ(me.lockTarget, &standing);

    Role& foe = hero("Luffy", Camp::enemy, {2900, groundY});
    for (const auto& [before, after] :
         {std::pair<GameObject*, GameObject*>{&standing, &foe}, {&tower, &tower}}) {
        me.lockTarget = before;
        // After this wait the hero still counts as attacking, which the ASSERT holds down, because
        // it is update() that looks round for a better target.
        animate(clipMs + 1100);
        ASSERT_EQ(me.state, State::attack);
        me.update();
        EXPECT_EQ(me.lockTarget, after);
    }
}

TEST_F(RoleTest, AMeleeAttackBreaksOffWhenItsTargetLeaves) {
    setHero("Gin", {{"crit", "100"}});
    Role& me = player("Gin");
    Monster& foe = creep(Camp::enemy, {3100, groundY});
    cast(me, Slot::normal, &foe);
    animateToKey(me, 8);
    EXPECT_EQ(lost(foe), 40);
    // The foe leaves in the middle of the clip. The loss stays at 40 and the hero is back in wait,
    // so the attack is broken off, not just played out without effect.
    foe.y += 61;
    animateToKey(me, 15);
    EXPECT_EQ(lost(foe), 40);
    EXPECT_EQ(me.state, State::wait);
}

TEST_F(RoleTest, ATapMovesHeroAndCameraAndTheFieldsEdgeTurnsItBack) {
    Role& me = player("Gin");
    int followed = 0;
    Global::reSetOffx = [&] { ++followed; };
    me.gotoPos(3100, groundY);
    ASSERT_TRUE(runUntil([&] { return me.state == State::wait; }));
    EXPECT_EQ(me.x, 3090);
    // One call a step: 18 steps of 5 lead from 3000 to 3090, 10 short of the tap.
    EXPECT_EQ(followed, 18);

    // With inViewMap set the hero moves but the count stays at 18. The tap at 520 is past the
    // field's edge, so the hero is held at 480 and goes over to walk.
    Global::inViewMap = true;
    me.gotoPos(3090, 520);
    ASSERT_TRUE(runUntil([&] { return me.state == State::walk; }));
    EXPECT_EQ(me.y, 480);
    EXPECT_EQ(followed, 18);
}

TEST_F(RoleTest, TheComputerBuysHealingThenRetreatsAndHealsAtHome) {
    Role& ally = hero("Gin", Camp::player, {1000, groundY});
    ally.gold = 90;
    // This blow is answered within hurt() itself: 50 of the 90 gold goes on healing. The 40 left
    // buy no more, so the next blow takes 8500 down to 2500 and sends the hero home.
    ally.hurt(3500, Hurt::noAct);
    EXPECT_THAT((std::array{ally.hp, ally.gold}), ElementsAre(8500, 40));
    ally.hurt(6000, Hurt::noAct);
    EXPECT_THAT((std::array{ally.hp, ally.targetX, ally.targetY}), ElementsAre(2500, 500, 400));

    ASSERT_TRUE(runUntil([&] { return ally.hp > 2500; }));
    EXPECT_NEAR(ally.x, 900, 5);
    // Healing comes 1000 at a time, on a beat that lies between 1290 and 1320 ms.
    run(1290);
    EXPECT_EQ(ally.hp, 3500);
    run(30);
    EXPECT_EQ(ally.hp, 4500);
    EXPECT_TRUE(runUntil([&] { return ally.x > 1000; }, 60000));
    EXPECT_EQ(lost(ally), 0);
}

TEST_F(RoleTest, TheComputerGoesHomeAfterAnActionWhileItsBaseIsInDanger) {
    addBuildings();
    Role& foe = hero("Gin", Camp::enemy, {3000, groundY});
    foe.setToFindAttack();
    EXPECT_EQ(foe.state, State::walk);
    Global::baseList[3]->hp = 4000;
    foe.setToFindAttack();
    EXPECT_EQ(foe.state, State::gohelp);
    EXPECT_NEAR(foe.targetX, 5900, 20);
}

TEST_F(RoleTest, OnlyAnIdleHeroFlinches) {
    Role& me = player("Gin");
    // floated comes last because it alone gives way: the push of 80 moves the hero to 2920 and
    // changes its clip, which would upset the checks of the other states.
    for (const State state : {State::skill, State::gohelp, State::ice, State::daodi, State::floated}) {
        me.state = state;
        me.hurt(1, Hurt::Normal, -80);
        animate(250);
        EXPECT_EQ(me.x, state == State::floated ? 2920 : 3000);
        EXPECT_EQ(me.hurtStr, state == State::floated ? "hurt" : "wait");
    }
    animate(clipMs);
    EXPECT_EQ(me.state, State::wait);
}

TEST_F(RoleTest, AFreezeShutsOutOtherStatusesAndRunsThroughAPause) {
    Role& me = player("Gin");
    me.setInIce();
    for (const Hurt reaction : {Hurt::fk, Hurt::daodi, Hurt::yun}) me.hurt(1, reaction);
    EXPECT_FALSE(me.inXuanYun);
    run(2000);
    // A second freeze must not start the count again: the first still holds at 4950 and is over by
    // 5450. It runs out during the pause, but the state only changes at the next update(), so a
    // single one frees the hero.
    me.hurt(1, Hurt::ice);
    run(2950);
    EXPECT_EQ(me.state, State::ice);
    setPaused(true);
    run(500);
    EXPECT_EQ(me.state, State::ice);
    setPaused(false);
    Global::update();
    EXPECT_EQ(me.state, State::walk);
}

TEST_F(RoleTest, AKnockDownDropsAndDriftsForASecond) {
    Role& me = player("Gin");
    // The drift follows hurtDir at 5 a frame for 60 frames, so 3000 becomes 2700, give or take a
    // step, and it ends while the hero is still down.
    me.hurtDir = Dir::left;
    me.hurt(1, Hurt::daodi);
    EXPECT_EQ(me.y, groundY - 100);
    run(1500);
    EXPECT_EQ(me.state, State::daodi);
    EXPECT_EQ(me.y, groundY);
    EXPECT_NEAR(me.x, 3000 - 60 * 5, 5);
}

TEST_F(RoleTest, ABurnTicksFourTimesAndItsKillGoesToTheLastAttacker) {
    Role& me = player("Gin");
    Role& foe = hero("Luffy", Camp::enemy, {6000, groundY});
    me.fileLoseHP = 40;
    hit(foe, me, 1, Hurt::fire);
    run(6000);
    EXPECT_EQ(lost(me), 1 + 4 * 40);
    me.hp = 30;
    // No attacker comes with this call, so the kill goes to whoever hit last, however far off. One
    // tick of 40 is more than the 30 left.
    me.setInFire();
    run(1100);
    EXPECT_TRUE(me.isDead());
    EXPECT_EQ(foe.killHero, 1);
    EXPECT_THAT(takeSounds(), Contains("sound/eff/magic_fire_die.mp3"));
}

TEST_F(RoleTest, AHeroWhoseActionAStunCutOffGoesOnWhenItEnds) {
    Role& me = player("Gin");
    cast(me, Slot::skill2, nullptr);
    // A stun leaves the state at skill although the action is cut off, so its end, about 5000 ms
    // on, has to bring the hero back to wait.
    me.hurt(1, Hurt::yun);
    run(4950);
    EXPECT_EQ(me.state, State::skill);
    run(100);
    EXPECT_EQ(me.state, State::wait);
}

// A hero is worth 50 gold and 50 experience to its killer, and 25 and 10 to the player when an
// ally kills it. The ally's 50 just meets the row for level 2 and leaves 0; the player's 10 + 50
// leaves 10.
TEST_F(RoleTest, KillsPayTheKillerAndAnAllysPayThePlayerToo) {
    setCells("hero_exp", 2, {{"exp", "50"}});
    Role& me = player("Gin");
    Role& ally = hero("Luffy", Camp::player, {});
    hit(ally, hero("Zoro", Camp::enemy, {}), 10000);
    EXPECT_THAT((std::array{ally.killHero, ally.gold, ally.lv, ally.exp}), ElementsAre(1, 50, 2, 0));
    EXPECT_THAT((std::array{me.gold, me.exp}), ElementsAre(25, 10));
    hit(me, hero("Iori", Camp::enemy, {}), 10000);
    EXPECT_THAT((std::array{me.gold, me.lv, me.exp}), ElementsAre(75, 2, 10));
    hit(me, creep(Camp::enemy, {}), 1000);
    hit(ally, creep(Camp::enemy, {}), 1000);
    EXPECT_THAT((std::array{me.killMonster, me.gold, me.exp}), ElementsAre(1, 85, 15));
}

// 260 pays 100 for level 2 and 150 for level 3, leaving 10. Each level adds a fifth of the first
// value, 1000 to 1200 to 1400, and heals a fifth of the new full health, 240 and then 280. Defence
// is truncated: 13 x 1.4 = 18.2 gives 18.
TEST_F(RoleTest, LevelsFollowTheExperienceTableToItsEnd) {
    setHero("Gin", {{"hp", "1000"}, {"def", "13"}});
    setCells("hero_exp", 2, {{"exp", "100"}});
    setCells("hero_exp", 3, {{"exp", "150"}});
    Role& me = player("Gin");
    me.hp = 500;
    me.exp = 260;
    me.updateLV();
    EXPECT_THAT((std::array{me.lv, me.exp, me.fullHP, me.hp}), ElementsAre(3, 10, 1400, 500 + 240 + 280));
    EXPECT_THAT((std::array{me.damage, me.tower_Att, me.def}), ElementsAre(168, 84, 18));
    // With no row for level 4 the climb stops at 3, however much experience there is.
    me.exp = 9999;
    me.updateLV();
    EXPECT_EQ(me.lv, 3);
}

TEST_F(RoleTest, RevivesAtHomeAfterThreeSecondsALevelPausedOrNot) {
    Role& foe = hero("Gin", Camp::enemy, {3000, groundY});
    foe.lv = 3;
    foe.camp = Camp::player;
    foe.setControlled();
    foe.hurt(1, Hurt::tan);
    foe.hurt(20000);
    EXPECT_EQ(foe.parent(), Global::floor.get());
    EXPECT_FALSE(Global::checkObject(&foe));
    setPaused(true);
    // Level 3 waits 3 x 3000 = 9000 ms and the pause does not hold up the count, so the hero is
    // dead at 8990 and due at 9010.
    run(8990);
    EXPECT_TRUE(foe.isDead());
    run(20);
    setPaused(false);
    animate(1200);
    EXPECT_EQ(foe.position(), (Point{5900, 420}));
    EXPECT_EQ(foe.hp, foe.fullHP);
    EXPECT_EQ(foe.camp, Camp::enemy);
    EXPECT_THAT(Global::objectList, ElementsAre(&foe));
}

TEST_F(RoleTest, TheDeadStayDead) {
    Role& me = player("Gin");
    Role& foe = hero("Sasuke", Camp::enemy, {3100, groundY});
    Monster& minion = creep(Camp::enemy, {3100, groundY});
    foe.skill_1_CDTime = 0;
    // The player's hero comes last because it is named as the killer of all three, itself
    // included: hence two heroes and one creep in its counts.
    for (Fighter* corpse : std::initializer_list<Fighter*>{&foe, &minion, &me}) {
        corpse->hurtByWho = &me;
        corpse->setToDead();
        const ClipPtr clip = corpse->mc;
        const Point place = corpse->position();
        corpse->hurt(50);
        corpse->setNormalHurt(50);
        corpse->seize(me, 0);
        corpse->change_MC("hurt");
        for (const auto step :
             {&Fighter::setFukong, &Fighter::setToDaodi, &Fighter::setInIce, &Fighter::setInFire,
              &Fighter::setXuanYun, &Fighter::setControlled, &Fighter::setToFanTan, &Fighter::setToWait,
              &Fighter::setToFindAttack, &Fighter::setToDead}) {
            (corpse->*step)();
        }
        // Gives anything that the calls above had scheduled the time to show itself.
        animate(300);
        EXPECT_TRUE(corpse->isDead());
        EXPECT_EQ(corpse->mc, clip);
        EXPECT_EQ(corpse->position(), place);
        EXPECT_FALSE(corpse->inFire || corpse->inXuanYun || corpse->isControlled);
    }
    me.gotoPos(0, 0);
    me.addHpNum(2000);
    EXPECT_TRUE(me.isDead());
    EXPECT_THAT((std::array{me.killHero, me.killMonster, foe.deadNum}), ElementsAre(2, 1, 1));
}

TEST_F(RoleTest, HomeDoesNotHealAHeroThatHasJustBurntToDeath) {
    Role& me = player("Gin", Global::base_1_Pos);
    me.hp = 1;
    me.setInFire();
    animate(1100);
    // The hero lies where healing is given, so this update() must look at death before it heals,
    // or a dead hero would have hit points.
    me.update();
    EXPECT_TRUE(me.isDead());
    EXPECT_EQ(me.hp, 0);
}

}  // namespace
}  // namespace vantor
