// The moves that do more than strike: dashes, grabs, charms, buffs, clones and answers to a hit.
#include <fmt/format.h>

#include "g/Magic.h"
#include "tests/g/Field.h"

namespace vantor {
namespace {

using namespace testing;

// Casting takes two steps. cast() starts a skill, and finish() lets the animations run until the
// caster has left State::skill. Tests that use perform() see the result of a whole skill. Those
// that must step in halfway call cast() and animateToKey() themselves.
class HeroMechanicsTest : public Field {
protected:
    // An enemy that stays where it is put.
    Monster& dummy(double x = 3300) {
        // The row is written before the creep is made, so the creep starts with no speed and no
        // reach. A target that walked or struck back would spoil the exact positions and losses
        // that the tests compare.
        setCreep({{"speed", "0"}, {"act_range", "0"}});
        return creep(Camp::enemy, {x, groundY});
    }
    void finish(Role& caster) {
        // This is an EXPECT and not an ASSERT: a caster stuck in his skill is reported, and the
        // test still goes on to its other checks.
        EXPECT_TRUE(animateUntil([&] { return caster.state != State::skill; }));
    }
    void perform(Role& caster, Slot slot, GameObject* target) {
        cast(caster, slot, target);
        finish(caster);
    }
};

// Expected losses are written as blows times damage per blow. With an attack of 100, Gin's three
// blows take 33 each and Ichigo's 34, so a third of 100 is cut in one formula and raised in the
// other. With 150 and a power of 1.4, the product is 210, yet Gin takes 70 a blow and Vegeta 69.
// Merging the formulas into one shared helper would break some of these rows.
TEST_F(HeroMechanicsTest, EachFormulaKeepsItsOwnRounding) {
    struct Case {
        const char* hero;
        Slot slot;
        const char* power;
        int attack, loss;
    };
    const Case cases[] = {
        {"Gin", Slot::skill2, "1", 100, 3 * 33},   {"Ichigo", Slot::skill2, "1", 100, 3 * 34},
        {"Iori", Slot::super, "1", 100, 7 * 13},   {"Naruto", Slot::skill2, "1", 101, 3 * 26},
        {"Gin", Slot::skill2, "1.4", 150, 3 * 70}, {"Vegeta", Slot::skill2, "1.4", 150, 3 * 69},
    };
    for (const Case& c : cases) {
        setHero(c.hero, {{"att", std::to_string(c.attack)}});
        setSkill(c.hero, c.slot, {{"power", c.power}});
        Role& me = player(c.hero);
        Monster& foe = dummy();
        perform(me, c.slot, &foe);
        EXPECT_EQ(lost(foe), c.loss) << c.hero;
        // Both units leave after each case. Otherwise the next hero would find two enemies in the
        // same spot, and an area skill or a search for a target could pick the old one.
        Global::removeObject(foe);
        Global::removeObject(me);
    }
}

// The stamp in skill_3_Time is written twice in a full cast: once at the start and again when the
// clip ends. The first half of the test sees the second stamp, equal to now(). The other half cuts
// the skill off, so the stamp of the cast is the one that stays.
TEST_F(HeroMechanicsTest, ACooldownCountsFromTheEndOrFromTheCastWhenCutOff) {
    Role& me = player("Gin");
    perform(me, Slot::skill3, nullptr);
    EXPECT_EQ(me.skill_3_Time, now());

    Monster& foe = dummy();
    const int castAt = now();
    cast(me, Slot::skill3, &foe);
    animateToKey(me, 5);
    me.hurt(1, Hurt::fk);
    // A whole clip's time passes after the cut, so that a blow or a final stamp left over from the
    // broken skill would have come by now and would show in the two checks below.
    animate(clipMs);
    EXPECT_EQ(me.skill_3_Time, castAt);
    EXPECT_EQ(lost(foe), 0);
}

TEST_F(HeroMechanicsTest, CreepsTakeACellsTimeAndEveryoneItsBurn) {
    // The cell holds seconds and a divisor of health. 3 gives a burn of 3000 ms; 40 gives 10000 /
    // 40 = 250 for the hero and 1000 / 40 = 25 for the creep.
    setSkill("Vegeta", Slot::super, {{"att_ext_type", "3:40"}});
    // A cell that is no number must not leave the last burn's figures behind: the foe still
    // carries 250 and 3000 from Vegeta, and goes back to 2 and 5000.
    setSkill("Zoro", Slot::skill1, {{"att_ext_type", "soon"}});
    Monster& minion = dummy(3100);
    Role& foe = hero("Gin", Camp::enemy, {3100, groundY});
    perform(player("Shanks"), Slot::super, nullptr);
    // The same stun lasts 2000 ms on the creep and 5000 ms on the hero, who keeps the usual
    // length. The burn checked next differs: its time from the cell holds for the hero too.
    EXPECT_THAT((std::array{minion.yunCDTime, foe.yunCDTime}), ElementsAre(2000, 5000));
    perform(player("Vegeta"), Slot::super, nullptr);
    EXPECT_THAT((std::array{minion.fileLoseHP, foe.fileLoseHP, foe.fireCDTime}), ElementsAre(25, 250, 3000));
    perform(player("Zoro"), Slot::skill1, &foe);
    EXPECT_THAT((std::array{foe.fileLoseHP, foe.fireCDTime}), ElementsAre(2, 5000));
}

// A stun in mid-dash lets the dash arrive and its blow land, while death ends the whole move. The
// one foe serves all the heroes, so its loss of 240 from the first dash must stay the same to the
// end; a blow from a dead hero would raise it.
TEST_F(HeroMechanicsTest, ADashOutlastsAStunButNotItsHero) {
    Role& me = player("Kenshin");
    Monster& foe = dummy();
    cast(me, Slot::skill2, &foe);
    animateToKey(me, 10);
    me.hurt(1, Hurt::yun);
    animate(550);
    EXPECT_EQ(me.position(), (Point{3200, groundY}));
    EXPECT_EQ(lost(foe), 240);

    for (const auto& [name, slot] :
         {std::pair{"Sasuke", Slot::skill2}, {"Mihawk", Slot::skill3}, {"Seiya", Slot::skill3}}) {
        Role& doomed = player(name);
        cast(doomed, slot, &foe);
        animate(200);
        doomed.setToDead();
        // The wait is long enough for a forgotten dash to arrive. Its end would then start the
        // next clip on a dead hero, which hurtStr, the name of the current clip, would reveal.
        animate(2700);
        EXPECT_THAT(std::tie(doomed.state, doomed.hurtStr), FieldsAre(State::dead, "dead")) << name;
    }
    EXPECT_EQ(lost(foe), 240);

    // Killed in the middle of a dash, or of the effect that lands the blow.
    for (const auto& [name, slot, key] : {std::tuple{"Kenshin", Slot::skill2, 10},
                                          {"Iori", Slot::super, 15},
                                          {"Sanji", Slot::skill3, 11},
                                          {"Sanji", Slot::super, 0},
                                          {"Zoro", Slot::skill2, 14}}) {
        Role& doomed = player(name);
        cast(doomed, slot, &foe);
        animateToKey(doomed, key);
        animate(100);
        doomed.setToDead();
        animate(2500);
        EXPECT_THAT(std::tie(doomed.state, doomed.hurtStr), FieldsAre(State::dead, "dead")) << name;
        EXPECT_EQ(lost(foe), 240) << name;
    }
}

// The stun is set for 5000 ms, and the hit comes at 4800, so the dash that answers it is under way
// when the stun runs out. At 5200 the hero must still be dashing, with the clip "wait" but in
// State::skill. By 5350 he has passed the target at 3300 and stands at 3400 with his strike clip.
TEST_F(HeroMechanicsTest, AStunThatEndsDuringADashDoesNotCutItShort) {
    Role& rabbit = hero("Mihawk", Camp::player, {3000, groundY});
    rabbit.lockTarget = &dummy();
    rabbit.setXuanYun();
    run(4800);
    // The answer to a hit is bound to the skill's cooldown. Setting it to zero makes sure that the
    // hurt() below sets off the dash.
    rabbit.skill_3_CDTime = 0;
    rabbit.hurt(100);
    run(400);
    EXPECT_THAT(std::tie(rabbit.inXuanYun, rabbit.state, rabbit.hurtStr),
                FieldsAre(false, State::skill, "wait"));
    run(150);
    EXPECT_THAT(std::tie(rabbit.x, rabbit.hurtStr), FieldsAre(3400, "skill3"));
}

// The pause falls into the dash at key 15 and lasts a second, yet all seven blows of 30 land
// afterwards. The second cast is broken at the same key by an order to walk, so the total must
// stay at 210 and not move towards 420.
TEST_F(HeroMechanicsTest, AComboSurvivesAPauseInItsDashButNotATap) {
    Role& me = player("Iori");
    Monster& foe = dummy();
    cast(me, Slot::super, nullptr);
    animateToKey(me, 15);
    setPaused(true);
    animate(1000);
    setPaused(false);
    finish(me);
    EXPECT_EQ(lost(foe), 7 * 30);

    cast(me, Slot::super, nullptr);
    animateToKey(me, 15);
    me.gotoPos(100, groundY);
    // Three clips' time leaves room for the dash and the blows that would follow it, so an
    // unchanged loss means that the combo was dropped and is not just late.
    animate(3 * clipMs);
    EXPECT_EQ(lost(foe), 7 * 30);
}

// A tower takes the damage of moves that shift other victims, but its position must be the same
// after each of them. It is the same tower throughout, so the final loss is the sum for all four
// moves: 60 + 45 + 60 = 165.
TEST_F(HeroMechanicsTest, BuildingsNeverMove) {
    Tower& tower = building(Body::tower, Camp::enemy, {3300, groundY});
    const std::pair<const char*, Slot> moves[] = {{"Kenshin", Slot::super},
                                                  {"Naruto", Slot::skill2},
                                                  {"Sanji", Slot::super},
                                                  {"Inuyasha", Slot::skill2}};
    for (const auto& [name, slot] : moves) {
        perform(player(name), slot, &tower);
        EXPECT_EQ(tower.position(), (Point{3300, groundY})) << name;
    }
    EXPECT_EQ(lost(tower), 60 + 3 * 15 + 6 * 10);
}

// perform() returns as soon as the hero is out of his skill, and at that moment both are still 30
// above the ground. The victim's 2000 ms is the juggle's own time; a plain float leaves 1000.
TEST_F(HeroMechanicsTest, TheJuggleCarriesBothUpAndLeavesItsVictimFloating) {
    Role& me = player("Naruto");
    Monster& foe = dummy();
    perform(me, Slot::skill2, &foe);
    EXPECT_EQ(me.position(), (Point{3360, groundY - 30}));
    EXPECT_THAT(std::tie(foe.y, foe.state, foe.fk_daodiCDTime),
                FieldsAre(groundY - 30, State::floated, 2000));
}

// The effect must start from where the victim is at that moment, 100 above the ground, and not
// from where it stood at the cast. ElementsAre with a single point also fails if there is no burst
// or a second one.
TEST_F(HeroMechanicsTest, TheNoteBurstsWhereTheBounceHasThrownItsVictim) {
    Role& me = player("Byakuya");
    Monster& foe = dummy();
    cast(me, Slot::skill3, &foe);
    animateToKey(me, 35);
    std::vector<Point> bursts;
    for (const auto& effect : findAll<Magic>(*Global::scene)) {
        if (effect->timeline() == "xmbz_s3_eff") bursts.push_back(effect->position());
    }
    EXPECT_THAT(bursts, ElementsAre(Point{3300, groundY - 100}));
}

// The defence goes from 15 to 30 for the length of the change. A level gained meanwhile adds a
// fifth to the base, 15 * 1.2 = 18, and that is what must be left at the end. Putting back a value
// saved at the start would give 15 and lose the level.
TEST_F(HeroMechanicsTest, ATransformationDoublesAndEndsAtTheLevelsDefence) {
    setHero("Trunks", {{"def", "15"}});
    setSkill("Trunks", Slot::super, {{"reverge_time", "15"}});
    Role& me = player("Trunks");
    perform(me, Slot::super, nullptr);
    EXPECT_THAT(std::tie(me.roleName, me.def), FieldsAre("cjTrunks", 30));
    // A second cast while transformed is refused. If it went through, the defence would double
    // again to 60.
    me.doSuperSkill();
    EXPECT_THAT(std::tie(me.state, me.def), FieldsAre(State::wait, 30));
    Monster& foe = dummy();
    perform(me, Slot::skill1, &foe);
    EXPECT_EQ(lost(foe), 480);

    me.lv = 2;
    me.updateAttrib();
    ASSERT_TRUE(runUntil([&] { return !me.isTransformation; }));
    EXPECT_NEAR(now() - me.transformationTime, 15000, frameMs);
    EXPECT_THAT(std::tie(me.roleName, me.def), FieldsAre("Trunks", 18));
}

TEST_F(HeroMechanicsTest, ACloneFightsForItsTimeAndCannotBeKilledAfterIt) {
    setSkill("Naruto", Slot::super, {{"call_time", "4"}});
    Role& me = player("Naruto");
    me.lv = 3;
    me.scaleNum = 0.8;
    me.setScale(0.8);
    perform(me, Slot::super, nullptr);
    // The clone is found as the last entry of the list, so it has to be fetched before anything
    // else is added.
    Role& clone = *Global::objectList.back()->asRole();
    animate(550);
    EXPECT_EQ(clone.position(), (Point{3010, groundY + 30}));
    // Level 3 adds two fifths to a base of 10000, which gives the clone 14000 health. It takes
    // over the level and also the scale of 0.8, both set on the hero before the cast.
    EXPECT_THAT(std::tie(clone.isVirtual, clone.autoFight, clone.hp, me.isSummon),
                FieldsAre(true, true, 14000, true));
    EXPECT_THAT((std::array{clone.scaleNum, clone.scaleX, clone.scaleY}), Each(0.8));

    run(3500);
    EXPECT_THAT(Global::objectList, ElementsAre(&me));
    EXPECT_FALSE(me.isSummon);
    // The foe joins after the list has been checked, since the check wants the hero alone in it.
    // Its 20000 would be more than enough to kill a clone of 14000, so a kill count of zero shows
    // that the expired clone no longer counts as a victim.
    Role& foe = hero("Gin", Camp::enemy, {});
    hit(foe, clone, 20000);
    EXPECT_EQ(foe.killHero, 0);
    EXPECT_EQ(clone.parent(), nullptr);
}

TEST_F(HeroMechanicsTest, AKilledClonePaysLikeAHeroAndNeverReturns) {
    // Forty seconds is far longer than this test runs. When the clone is gone, its death is the
    // cause and not the end of its time.
    setSkill("Naruto", Slot::super, {{"call_time", "40"}});
    Role& me = player("Naruto");
    perform(me, Slot::super, nullptr);
    GameObject& clone = *Global::objectList.back();
    Monster& foe = dummy();
    hit(foe, clone, 20000);
    EXPECT_EQ(foe.gold, 50);
    // A killed hero comes back after a while, a killed clone must not. The exact list of two would
    // show its return.
    animate(5000);
    EXPECT_THAT(Global::objectList, ElementsAre(&me, &foe));
    EXPECT_EQ(clone.parent(), nullptr);
}

// The single point of damage at the start makes Gin the last one to have hit the bomber, so the
// self-destruction counts as his kill. The bomber dies with 9999 health, which means that code
// asking whether he can be hit must look at his state and not at his health.
TEST_F(HeroMechanicsTest, TheSelfDestructedKeepsItsHealthButIsBeyondReach) {
    Role& bomber = hero("Vegeta", Camp::enemy, {3100, groundY});
    bomber.lv = 30;
    // The two creeps keep the bomber from being the last of his side. A charm spares that last one
    // anyway, and Eren's skill below would then fail for the wrong reason.
    creep(Camp::enemy, {});
    creep(Camp::enemy, {});
    Role& me = player("Gin");
    hit(me, bomber, 1);
    perform(bomber, Slot::skill3, nullptr);
    EXPECT_THAT((std::array{lost(me), me.killHero, bomber.hp}), ElementsAre(240, 1, 9999));

    // The clip is compared by identity. A move that took hold of the dead hero would give him a
    // new clip, even if it left state, camp and position alone.
    const ClipPtr corpse = bomber.mc;
    for (const auto& [name, slot] : {std::pair{"Eren", Slot::skill2},
                                     {"Seiya", Slot::skill3},
                                     {"Naruto", Slot::skill2},
                                     {"Inuyasha", Slot::skill2}}) {
        perform(player(name), slot, &bomber);
        EXPECT_THAT(std::tie(bomber.state, bomber.camp, bomber.mc),
                    FieldsAre(State::dead, Camp::enemy, corpse))
            << name;
        EXPECT_EQ(bomber.position(), (Point{3100, groundY})) << name;
    }
}

// With one enemy on the field the charm does nothing, since it would empty that side. Once a
// second one has joined, each can be turned in its turn. The cell's 8 seconds hold for the creep,
// while the hero gets 4000 ms.
TEST_F(HeroMechanicsTest, ACharmSwapsSidesForATimeButSparesTheLastOfASide) {
    setSkill("Eren", Slot::skill2, {{"att_ext_type", "8"}});
    Role& me = player("Eren");
    Monster& minion = dummy();
    perform(me, Slot::skill2, &minion);
    EXPECT_EQ(minion.camp, Camp::enemy);

    Role& foe = hero("Gin", Camp::enemy, {5000, groundY});
    for (const auto& [victim, length] : {std::pair<GameObject*, int>{&minion, 8000}, {&foe, 4000}}) {
        cast(me, Slot::skill2, victim);
        // The charm takes hold at about key 5, so its time is measured from there. The checks lie
        // 50 ms before and 50 ms after the expected end.
        animateToKey(me, 5);
        run(length - 50);
        EXPECT_EQ(victim->camp, Camp::player);
        run(100);
        EXPECT_EQ(victim->camp, Camp::enemy);
    }
    minion.addict_resis = 100;
    perform(me, Slot::skill2, &minion);
    EXPECT_EQ(minion.camp, Camp::enemy);
}

// The drummer belongs to the enemy, yet he gets nothing and the player gains. The cell's 20 on top
// of 90 would be 110, so the gain stops at the ceiling of 100. Luffy, 1300 away from the drum,
// stays at 0.
TEST_F(HeroMechanicsTest, TheDrumFillsThePlayersSideWhoeverBeatsIt) {
    setSkill("Ichigo", Slot::skill3, {{"att_ext_type", "20"}});
    Role& me = player("Gin");
    Role& far = hero("Luffy", Camp::player, {2000, groundY});
    Role& drummer = hero("Ichigo", Camp::enemy, {3300, groundY});
    me.sp = 90;
    perform(drummer, Slot::skill3, nullptr);
    EXPECT_THAT((std::array{me.sp, far.sp, drummer.sp}), ElementsAre(100, 0, 0));
}

// Thirty percent for 8 seconds: the creep's damage falls from 50 to 35 and the tower's from 200 to
// 140, while the creep's separate damage against towers stays at 30. After the 8 seconds the creep
// is back at 50, but the tower still has 140.
TEST_F(HeroMechanicsTest, TheMistWeakensFromFullStrengthAndTakesOnlyItsShareOfATower) {
    setSkill("Usopp", Slot::super, {{"att_ext_type", "30:8"}});
    Monster& minion = dummy();
    Tower& tower = building(Body::tower, Camp::enemy, {3300, groundY});
    perform(player("Usopp"), Slot::super, nullptr);
    EXPECT_THAT((std::array{minion.damage, minion.tower_Att, tower.damage}), ElementsAre(35, 30, 140));
    run(8000);
    EXPECT_THAT((std::array{minion.damage, tower.damage}), ElementsAre(50, 140));
}

TEST_F(HeroMechanicsTest, DefenceBuffsLastTheirSeconds) {
    setHero("Toushirou", {{"def", "10"}});
    setSkill("Toushirou", Slot::skill3, {{"att_ext_type", "30:6"}});
    setHero("Gaara", {{"def", "13"}});
    setSkill("Gaara", Slot::skill1, {{"att_ext_type", "20:6"}});
    Role& lantern = player("Toushirou");
    Role& tortoise = player("Gaara");
    // This skill is started without waiting for it. The tortoise's cast below moves both clips on
    // together, so that the two buffs can be checked at the same moment.
    lantern.doSkill3();
    perform(tortoise, Slot::skill1, nullptr);
    lantern.hurt(100);
    // A hit of 100 costs the lantern 60 under his buff and 90 without it, when his defence of 10
    // is all that counts. The tortoise's 13 * 1.2 = 15.6 becomes 16.
    EXPECT_THAT((std::array{lost(lantern), tortoise.def}), ElementsAre(60, 16));
    run(4000);
    lantern.hurt(100);
    EXPECT_THAT((std::array{lost(lantern), tortoise.def}), ElementsAre(60 + 90, 13));
}

// The aura is cast twice but adds one clip, so with the hero's own body there are two. Nothing
// removes it when its 5 seconds are over: the next hit finds the time spent, takes its full 100
// and clears the clip away. Code that needs to know whether the hero is protected can't go by the
// clip alone.
TEST_F(HeroMechanicsTest, TheAuraStaysUntilAHitFindsItSpent) {
    setSkill("Sesshou", Slot::super, {{"att_ext_type", "5"}});
    Role& me = player("Sesshou");
    perform(me, Slot::super, nullptr);
    perform(me, Slot::super, nullptr);
    me.hurt(100, Hurt::ice);
    EXPECT_EQ(lost(me), 0);
    run(5000);
    EXPECT_THAT(findAll<GAFMovieClip>(me), SizeIs(2));
    me.hurt(100, Hurt::noAct);
    EXPECT_EQ(lost(me), 100);
    EXPECT_THAT(findAll<GAFMovieClip>(me), SizeIs(1));
}

// Each hero appears three times: frozen, busy with his super, and led by the player. The frozen
// one must still answer. The busy one answers just where whileBusy says so, and the player's own
// hero takes the 100 and stays in State::wait.
TEST_F(HeroMechanicsTest, TheComputerAnswersOneHitACooldownAndThePlayerNone) {
    struct Case {
        const char* hero;
        Slot slot;
        const char* answer;
        // What the answered hit itself costs. Three of the heroes avoid it, while the last takes
        // the 100 and answers all the same.
        int loss;
        bool whileBusy;
    };
    const Case cases[] = {{"Sasuke", Slot::skill1, "tss", 0, true},
                          {"Shanks", Slot::skill3, "skill3", 0, true},
                          {"Mihawk", Slot::skill3, "skill3", 0, false},
                          {"Uchiha", Slot::skill3, "skill3", 100, false}};
    Monster& foe = dummy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        setSkill(c.hero, c.slot, {{"cd", "1"}});
        Role& frozen = hero(c.hero, Camp::player, {});
        Role& busy = hero(c.hero, Camp::player, {});
        Role& mine = player(c.hero, {});
        animate(700);
        frozen.setInIce();
        busy.doSuperSkill();
        for (Role* victim : {&frozen, &busy, &mine}) hit(foe, *victim, 100);
        EXPECT_THAT(std::tie(frozen.state, frozen.hurtStr), FieldsAre(State::skill, c.answer));
        EXPECT_EQ(busy.hurtStr == c.answer, c.whileBusy);
        EXPECT_THAT((std::array{lost(frozen), lost(mine)}), ElementsAre(c.loss, 100));
        EXPECT_EQ(mine.state, State::wait);
        // The answer has used up the cooldown, so a second hit straight after it lands in full, on
        // top of whatever the first one cost.
        hit(foe, frozen, 100);
        EXPECT_EQ(lost(frozen), c.loss + 100);
    }
}

// The hero stays in State::skill for two clips' time counted from key 5, checked to within 100 ms
// on either side. The end of the hero's own clip must therefore not free the hero.
TEST_F(HeroMechanicsTest, TheStormKeepsItsHeroBusyBeyondHerClip) {
    Role& me = player("Zoro");
    cast(me, Slot::super, nullptr);
    animateToKey(me, 5);
    run(2 * clipMs - 100);
    EXPECT_EQ(me.state, State::skill);
    run(200);
    EXPECT_EQ(me.state, State::wait);
}

// The hero is a member and so stands on the field before a test's body begins. Tests that need a
// fresh one for each case have to remove him first.
class GrabTest : public HeroMechanicsTest {
protected:
    // Returns when both are on their way down, head first.
    void lift(Fighter& victim) {
        cast(ox, Slot::skill3, &victim);
        run(1200);
        // A failed ASSERT leaves this helper but not the test that called it, so a caller goes on
        // unless it asks HasFatalFailure().
        ASSERT_EQ(victim.state, State::pause);
        ASSERT_LT(victim.y, groundY - 150);
        ASSERT_LT(victim.allMC->scaleY, 0);
        ASSERT_LT(ox.allMC->scaleY, 0);
    }
    void expectStanding(const Fighter& fighter) {
        EXPECT_EQ(fighter.y, groundY);
        // Compared with the fighter's own scale and not with 1, so that a creep of scale 1.5 has
        // to get back exactly that size after hanging upside down.
        EXPECT_EQ(fighter.allMC->scaleY, fighter.scaleN);
        EXPECT_NE(fighter.state, State::pause);
    }

    Role& ox = player("Seiya");
};

TEST_F(GrabTest, SlamsItsVictimDown) {
    setCreep({{"scaleN", "1.5"}});
    Monster& victim = dummy();
    lift(victim);
    // Stops on the frame of the impact, while the knock-down is still fresh: 1000 - 240 = 760
    // health, and its full 2000 ms ahead.
    ASSERT_TRUE(runUntil([&] { return lost(victim) > 0; }));
    EXPECT_THAT(std::tie(victim.hp, victim.state, victim.fk_daodiCDTime), FieldsAre(760, State::daodi, 2000));
    EXPECT_EQ(ox.position(), (Point{3280, groundY}));
    animate(1100);
    expectStanding(victim);
    expectStanding(ox);
}

// Heights are cut to whole pixels, not rounded. A start 0.4 above the ground line ends a full
// pixel above it, where rounding would have given the line itself. With a lock, the victim loses
// its 0.6 in the same way.
TEST_F(GrabTest, EndsOnTheWholePixel) {
    // The row is set by hand because dummy() puts its creep exactly on groundY, and here the
    // victim needs a height with a fraction.
    setCreep({{"speed", "0"}, {"act_range", "0"}});
    const struct {
        const char* name;
        double standing;
        std::optional<double> victimAt;
        double ground;
    } cases[] = {
        {"with a lock", groundY, groundY + 0.6, groundY},
        {"without", groundY + 0.6, std::nullopt, groundY},
        {"without, cut rather than rounded", groundY - 0.4, std::nullopt, groundY - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ox.y = c.standing;
        Monster* victim = c.victimAt ? &creep(Camp::enemy, {3300, *c.victimAt}) : nullptr;
        cast(ox, Slot::skill3, victim);
        finish(ox);
        EXPECT_EQ(ox.y, c.ground);
        if (victim == nullptr) continue;
        animate(1100);
        EXPECT_EQ(victim->y, c.ground);
        Global::removeObject(*victim);
    }
}

// Ending a pause must not simply start every clip again. The held victim's clip goes on, but the
// hero's is stopped on purpose while he flies, and running it would bring its later keys too
// early. The same holds for a dash, checked at the end with a second hero.
TEST_F(GrabTest, APauseLeavesTheVictimsClipPlayingButNotAClipHeldInFlight) {
    const auto pauseAWhile = [this] {
        setPaused(true);
        animate(100);
        setPaused(false);
    };
    Monster& victim = dummy();
    lift(victim);
    pauseAWhile();
    EXPECT_TRUE(victim.mc->inPlay());
    EXPECT_FALSE(ox.mc->inPlay());
    EXPECT_TRUE(runUntil([&] { return victim.state == State::daodi; }));
    expectStanding(ox);

    Role& dasher = hero("Kenshin", Camp::player, {2800, groundY});
    cast(dasher, Slot::skill2, &victim);
    animateToKey(dasher, 10);
    pauseAWhile();
    EXPECT_FALSE(dasher.mc->inPlay());
}

TEST_F(GrabTest, HoweverItEndsBothComeDownUpright) {
    // One hero goes through all the endings, so his death has to be the last entry: he could not
    // lift anyone after it.
    const std::pair<const char*, std::function<void(Monster&)>> endings[] = {
        {"resisted", [](Monster& victim) { victim.daodi_resis = 100; }},
        {"victim killed", [](Monster& victim) { victim.hurt(5000); }},
        {"another skill", [&](Monster&) { ox.doSkill1(); }},
        {"battle over", [](Monster&) { Global::allPlayWait(); }},
        {"seized himself", [&](Monster& victim) { ox.seize(victim, groundY), ox.putDown(), ox.setToWait(); }},
        {"stunned", [&](Monster&) { ox.setXuanYun(); }},
        {"killed", [&](Monster&) { ox.setToDead(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        // A stun lasts longer than the 2900 ms given to each ending and would keep him from
        // casting in the next round.
        ox.inXuanYun = false;
        Monster& victim = dummy(ox.x + 200);
        lift(victim);
        end(victim);
        animate(2900);
        expectStanding(victim);
        expectStanding(ox);
        Global::removeObject(victim);
    }
}

// He lets go of the victim without harming it, but the skill still counts as finished: its stamp
// moves from the cast to the moment when the clip ends. He turns upright as he reaches -100, plays
// on from frame 17 up there and comes down at the end.
TEST_F(GrabTest, WithoutHisLockAtTheTopHeFinishesTheClipUpThereAndLetsGo) {
    Monster& victim = dummy();
    cast(ox, Slot::skill3, &victim);
    ASSERT_TRUE(animateUntil([&] { return victim.state == State::pause; }));
    const int castAt = ox.skill_3_Time;
    ox.lockTarget = nullptr;
    ASSERT_TRUE(animateUntil([&] { return ox.y == -100; }));
    EXPECT_EQ(ox.allMC->scaleY, ox.scaleN);
    EXPECT_EQ(ox.mc->currentFrame(), 17);
    EXPECT_TRUE(ox.mc->inPlay());
    finish(ox);
    expectStanding(ox);
    EXPECT_GT(ox.skill_3_Time, castAt);
    EXPECT_EQ(ox.skill_3_Time, now());
    expectStanding(victim);
    EXPECT_EQ(lost(victim), 0);
}

// However the grab is cut, with his lock or without, both come down to their ground, upright.
TEST_F(GrabTest, CutAtAnyMomentBothComeDownToTheirGround) {
    struct Moment {
        const char* name;
        std::function<void(Role&, Monster&)> reach;
        bool cutsAtOnce = true;  // a dash outlasts what befalls its hero, and the grab comes after it
    };
    const auto seized = [this](Role& seiya, Monster& victim) {
        cast(seiya, Slot::skill3, &victim);
        ASSERT_TRUE(animateUntil([&] { return victim.state == State::pause; }));
    };
    const auto headFirst = [=, this](Role& seiya, Monster& victim) {
        seized(seiya, victim);
        ASSERT_TRUE(animateUntil([&] { return seiya.allMC->scaleY < 0; }));
        animate(200);
    };
    const auto atTheTop = [this](Role& seiya) {
        ASSERT_TRUE(animateUntil([&] { return seiya.y == -100; }));
        animate(200);
        // The clip has moved past frame 17 while he is still at the top, so the cut comes during
        // the part that plays in the air.
        ASSERT_GT(seiya.mc->currentFrame(), 17);
        ASSERT_EQ(seiya.y, -100);
    };
    const Moment moments[] = {
        {"with a lock, during the dash",
         [this](Role& seiya, Monster& victim) {
             cast(seiya, Slot::skill3, &victim);
             animate(200);
             // Makes sure that the dash is still on. If the victim were already held, this would
             // repeat the next case instead.
             ASSERT_NE(victim.state, State::pause);
         },
         false},
        {"with a lock, going up",
         [=, this](Role& seiya, Monster& victim) {
             seized(seiya, victim);
             animate(200);
         }},
        {"with a lock, going down", headFirst},
        {"with a lock, crouching on the ground",
         [=, this](Role& seiya, Monster& victim) {
             headFirst(seiya, victim);
             ASSERT_TRUE(animateUntil([&] { return seiya.allMC->scaleY > 0; }));
             animate(100);
         }},
        {"lock lost going up",
         [=, this](Role& seiya, Monster& victim) {
             seized(seiya, victim);
             animate(200);
             seiya.lockTarget = nullptr;
         }},
        {"lock lost, at the top",
         [=](Role& seiya, Monster& victim) {
             seized(seiya, victim);
             seiya.lockTarget = nullptr;
             atTheTop(seiya);
         }},
        // What the super's button does when the held one has died in the air: it drops the dead lock.
        {"held one killed going up, at the top",
         [=](Role& seiya, Monster& victim) {
             seized(seiya, victim);
             hit(seiya, victim, 5000);
             seiya.lockTarget = nullptr;
             atTheTop(seiya);
         }},
        {"lock lost going down",
         [=](Role& seiya, Monster& victim) {
             headFirst(seiya, victim);
             seiya.lockTarget = nullptr;
         }},
        {"without a lock at the cast",
         [this](Role& seiya, Monster&) {
             cast(seiya, Slot::skill3, nullptr);
             animate(300);
         }},
    };
    const std::pair<const char*, std::function<void(Role&)>> endings[] = {
        {"another skill", [](Role& seiya) { seiya.doAction(Slot::skill1); }},
        {"stunned", [](Role& seiya) { seiya.hurt(1, Hurt::yun); }},
        {"knocked down", [](Role& seiya) { seiya.hurt(1, Hurt::daodi); }},
        {"frozen", [](Role& seiya) { seiya.hurt(1, Hurt::ice); }},
        {"killed", [](Role& seiya) { seiya.setToDead(); }},
        {"battle over", [](Role&) { Global::allPlayWait(); }},
    };
    const auto expectGrounded = [this](const Fighter& fighter, const char* who) {
        SCOPED_TRACE(who);
        EXPECT_EQ(fighter.y, groundY);
        EXPECT_GT(fighter.allMC->scaleY, 0);
        EXPECT_NE(fighter.state, State::pause);
    };
    // The fixture's own hero has to go, because each of the 9 * 6 = 54 combinations brings a new
    // Seiya and nothing may be left over from the one before.
    Global::removeObject(ox);
    for (const Moment& moment : moments) {
        for (const auto& [ending, end] : endings) {
            SCOPED_TRACE(fmt::format("{}; {}", moment.name, ending));
            Role& seiya = player("Seiya");
            // The walk after a status keeps the speeds of his last walk: let it leave him where he landed.
            seiya.speed = seiya.speedX = seiya.speedY = 0;
            Monster& victim = dummy();
            moment.reach(seiya, victim);
            // The moment was not reached, so any check after this would say nothing about the cut.
            if (HasFatalFailure()) return;
            end(seiya);
            // Long enough for a knock-down's bounce, too short for any status to run out.
            animate(1100);
            if (moment.cutsAtOnce) {
                expectGrounded(seiya, "soon after, Seiya");
                expectGrounded(victim, "soon after, the held one");
            }
            // Every status has run out, and the dead one has not come back yet.
            run(std::string_view(ending) == "killed" ? 1000 : 6000);
            expectGrounded(seiya, "later, Seiya");
            expectGrounded(victim, "later, the held one");
            Global::removeObject(victim);
            Global::removeObject(seiya);
        }
    }
}

// The grab starts three frames before the normal attack would end. That end falls within the time
// lift() runs, and it must not send the hero back to waiting while he holds someone.
TEST_F(GrabTest, GoesThroughWhenFiredInTheMiddleOfANormalAttack) {
    Monster& victim = dummy(3100);
    cast(ox, Slot::normal, &victim);
    animateToKey(ox, clipFrames - 3);
    lift(victim);
    EXPECT_TRUE(runUntil([&] { return victim.state == State::daodi; }));
}

// The refusal comes before anything is changed: no skill state, and the old stamp, so that the
// player doesn't pay a cooldown for a grab that did not happen.
TEST_F(GrabTest, IsRefusedOnABuilding) {
    const int stamp = ox.skill_3_Time;
    cast(ox, Slot::skill3, &building(Body::tower, Camp::enemy, {3100, groundY}));
    EXPECT_THAT(std::tie(ox.state, ox.skill_3_Time), FieldsAre(State::wait, stamp));
}

}  // namespace
}  // namespace vantor
