// Creeps, buildings and projectiles.
#include "g/BezierBomb.h"
#include "g/Bullet.h"
#include "tests/g/Field.h"

namespace vantor {
namespace {

using namespace testing;
using MonsterTest = Field;
using TowerTest = Field;

// Shots start at the shooter's position with a damage of 10. A test sets any further fields on the
// returned bullet first and then calls land(), which moves the animation on until the list of
// bullets is empty.
class BulletTest : public Field {
protected:
    Bullet& fire(Point aim) {
        const auto bullet = std::make_shared<Bullet>(shooter, "ball", shooter.position(), aim);
        bullet->damage = 10;
        Global::addBullet(bullet);
        // The local pointer ends here, so the reference depends on what addBullet() has stored.
        // Callers use it before the bullet lands and not afterwards.
        return *bullet;
    }
    bool land() {
        return animateUntil([] { return Global::bullets.empty(); });
    }

    Role& shooter = player("Usopp");
};

// The first goal is drawn at random around the middle, within 400 of 3200, so the test replaces it
// with a fixed point. The creep stops 10 short of that, rests for about a second and then makes
// for the enemy's base at 5900.
TEST_F(MonsterTest, WalksToTheMiddleRestsAndGoesOnToTheEnemysBase) {
    Monster& walker = creep(Camp::player, {2700, groundY});
    EXPECT_NEAR(walker.targetX, 3200, 400);
    EXPECT_EQ(walker.mc->scaleX, -1);
    walker.targetX = 2800;
    walker.targetY = groundY;
    walker.setToWalk(false);
    ASSERT_TRUE(runUntil([&] { return walker.state == State::wait; }));
    EXPECT_EQ(walker.x, 2790);
    run(1050);
    EXPECT_EQ(walker.state, State::walk);
    EXPECT_EQ(walker.targetX, 5900);
    EXPECT_NEAR(walker.targetY, 400, 50);

    // A position beyond the field is pulled back to 6400 by the next update, which also picks a
    // new goal between 100 and 1136.
    walker.x = 6500;
    walker.update();
    EXPECT_EQ(walker.x, 6400);
    EXPECT_THAT(walker.targetX, AllOf(Ge(100), Le(1136)));
}

// What decides is the state, not the clip. A creep in State::walk keeps whatever it is playing,
// even "hurt", while one in State::gohelp gets a new walk clip although it is playing "walk"
// already.
TEST_F(MonsterTest, SettingOutAgainRestartsTheWalkUnlessItIsWalkingAlready) {
    for (const auto& [state, clip, restarts] : {std::tuple{State::gohelp, "walk", true},
                                                {State::wait, "wait", true},
                                                {State::walk, "walk", false},
                                                {State::walk, "hurt", false}}) {
        Monster& walker = creep(Camp::player, {3000, groundY});
        walker.change_MC(clip);
        walker.state = state;
        const ClipPtr before = walker.mc;
        walker.setToWalk(false);
        EXPECT_EQ(walker.mc != before, restarts) << clip;
        EXPECT_EQ(walker.hurtStr, restarts ? "walk" : clip);
        Global::removeObject(walker);
    }
}

// The intruder has to be there first, because the defender picks its goal as it is made. It turns
// to its own base at 5900 and not to the middle of the field.
TEST_F(MonsterTest, DefendsAThreatenedBaseFirst) {
    creep(Camp::player, {5600, groundY});
    EXPECT_EQ(creep(Camp::enemy, {5800, groundY}).targetX, 5900);
}

TEST_F(MonsterTest, AttacksBuildingsThenCreepsThenHeroesAndOnlyBuildingsBehindIt) {
    Monster& attacker = creep(Camp::player, {3000, groundY});
    const auto choice = [&] {
        // The lock is cleared before each search, so that the answer is a new choice and not the
        // target of the last one.
        attacker.lockTarget = nullptr;
        attacker.setToFindAttack();
        return attacker.lockTarget;
    };
    creep(Camp::enemy, {2950, groundY});
    EXPECT_EQ(choice(), nullptr);
    EXPECT_EQ(attacker.state, State::walk);

    hero("Gin", Camp::enemy, {3180, groundY});
    creep(Camp::enemy, {3150, groundY});
    EXPECT_EQ(choice(), nullptr);
    EXPECT_EQ(attacker.state, State::gohelp);
    // The nearest enemy is out of reach but close enough to walk to, so the goal is a point 20
    // short of the creep at 3150.
    EXPECT_EQ(attacker.targetX, 3130);

    // Each step adds a better target and leaves the old ones standing. The creep at 3060 beats the
    // hero at 3050 although it is farther away, and the base at 2910 beats both although it lies
    // behind the attacker, where the creep at 2950 is still ignored.
    for (const auto& add : std::initializer_list<std::function<GameObject*()>>{
             [&] {
                 return &hero("Luffy", Camp::enemy, {3050, groundY});
             },
             [&] {
                 return &creep(Camp::enemy, {3060, groundY});
             },
             [&] {
                 return &building(Body::base, Camp::enemy, {2910, groundY});
             }}) {
        const GameObject* preferred = add();
        EXPECT_EQ(choice(), preferred);
    }
}

// The row gives one number for the reach, which counts sideways. Being a single pixel higher or
// lower is then enough to refuse the attack.
TEST_F(MonsterTest, WithoutAVerticalReachItAttacksOnlyOnItsOwnLine) {
    setCreep({{"act_range", "100"}});
    Monster& attacker = creep(Camp::player, {3000, groundY});
    EXPECT_FALSE(attacker.canNormalAtk(creep(Camp::enemy, {3050, groundY + 1})));
    EXPECT_TRUE(attacker.canNormalAtk(creep(Camp::enemy, {3050, groundY})));
}

// A critical hit turns 30 into 45. The wait begins when the clip has ended, so from one blow to
// the next it takes a whole clip plus the interval. Counted from the blow itself, the gap would be
// shorter by the rest of the clip.
TEST_F(MonsterTest, AMeleeAttackLandsOnItsKeyAndWaitsFromTheEndOfItsClip) {
    setCreep({{"crit", "100"}, {"act_spd", "2900"}});
    Monster& attacker = creep(Camp::player, {3000, groundY});
    Tower& base = building(Body::base, Camp::enemy, {3050, groundY});
    ASSERT_TRUE(runUntil([&] { return lost(base) > 0; }));
    EXPECT_EQ(attacker.mc->currentFrame(), 11);
    EXPECT_EQ(lost(base), 45);
    const int first = now();
    ASSERT_TRUE(runUntil([&] { return lost(base) > 45; }));
    EXPECT_NEAR(now() - first, clipMs + 3000, 2 * frameMs);
    base.setToDead();
    EXPECT_TRUE(runUntil([&] { return attacker.state == State::walk; }));
}

// Since no blow lands in these cases, the end of the attack can't depend on one. When the base
// falls, the creep must still get back to walking.
TEST_F(MonsterTest, AKeyThatNeverComesLeavesNoCreepSwingingForever) {
    for (const auto& [key, interval, loss] :
         {std::tuple{"500", "2900", 0}, {"", "2900", 0}, {"30", "900", 0}}) {
        setCreep({{"keyNum", key}, {"act_spd", interval}});
        Monster& attacker = creep(Camp::player, {3000, groundY});
        Tower& base = building(Body::base, Camp::enemy, {3050, groundY});
        run(clipMs + 200);
        EXPECT_EQ(lost(base), loss);
        base.setToDead();
        EXPECT_TRUE(runUntil([&] { return attacker.state == State::walk; }));
        Global::removeObject(attacker);
    }
}

// The victims mark the edges of the reach: 100 away is hit, 101 is not. The form "3" also strikes
// behind and 41 below, whereas "2:3" keeps to its own line and its own side. The tower loses 30,
// the creep's separate damage against buildings, and not 50.
TEST_F(MonsterTest, MultiHitStrikesAllAroundAndALineStrikeOnlyAhead) {
    for (const auto& [form, losses] :
         {std::pair{"3", std::array{50, 50, 50, 30, 0}}, {"2:3", {50, 0, 0, 30, 0}}}) {
        setCreep({{"act_type", form}});
        // The two forms fight 2000 apart, so that the victims left from the first are out of reach
        // of the second.
        const double y = groundY, x = form[0] == '3' ? 1000 : 3000;
        Monster& attacker = creep(Camp::player, {x, y});
        const std::array<GameObject*, 5> victims{
            &creep(Camp::enemy, {x + 50, y}), &creep(Camp::enemy, {x - 50, y}),
            &creep(Camp::enemy, {x + 50, y + 41}), &building(Body::tower, Camp::enemy, {x + 100, y}),
            &creep(Camp::enemy, {x + 101, y})};
        attacker.update();
        attacker.update();
        animateToKey(attacker, 10);
        for (std::size_t i = 0; i < victims.size(); ++i)
            EXPECT_EQ(lost(*victims[i]), losses[i]) << form << " " << i;
        EXPECT_THAT(std::tie(victims[0]->hurtByWho, victims[0]->hurtById, victims[0]->hurtBySkill),
                    FieldsAre(&attacker, creepRow, Slot::none));
    }
}

// The lock goes to the nearest enemy, at 3150, but the three bullets take the first three in the
// order of the list: 3400, 2600 and 3300. The locked one gets none. The second bullet flies to the
// left and so starts on the attacker's left side.
TEST_F(MonsterTest, BulletsGoAtTheFirstEnemiesOfTheListWhoeverIsLocked) {
    setCreep({{"act_type", "2:1:3"}, {"act_range", "500"}, {"bullet", "4"}});
    Monster& attacker = creep(Camp::player, {3000, groundY});
    for (const double x : {3400, 2600, 3300, 3200, 3150}) creep(Camp::enemy, {x, groundY});
    attacker.update();
    EXPECT_EQ(attacker.lockTarget->x, 3150);
    animateToKey(attacker, 10);
    const auto bullets = findAll<Bullet>(*Global::scene);
    ASSERT_THAT(bullets, SizeIs(3));
    EXPECT_THAT((std::array{bullets[0]->targetX, bullets[1]->targetX, bullets[2]->targetX}),
                ElementsAre(3400, 2600, 3300));
    EXPECT_EQ(bullets[1]->pic, "ball");
    EXPECT_NEAR(bullets[1]->x, 2960, 6);
    EXPECT_NEAR(bullets[1]->y, groundY - 100, 2);
}

// The interval of 200 ms is over before the clip reaches its key, and the attack begins again each
// time. Raising the creep's attack speed this far therefore takes its damage away.
TEST_F(MonsterTest, ARangedAttackWhoseKeyComesAfterItsIntervalNeverLands) {
    setCreep({{"act_type", "2:1"}, {"act_range", "500"}, {"act_spd", "200"}, {"speed", "0"}});
    creep(Camp::player, {3000, groundY});
    Tower& base = building(Body::base, Camp::enemy, {3200, groundY});
    run(5000);
    EXPECT_EQ(lost(base), 0);
}

TEST_F(MonsterTest, TwoBombsBurstOnEnemiesAloneAndLeaveTheKillToTheLastAttacker) {
    setCreep({{"act_type", "2:2"}, {"act_range", "500"}});
    Monster& attacker = creep(Camp::player, {3000, groundY});
    Monster& target = creep(Camp::enemy, {3400, groundY});
    Role& ally = player("Gin", {3400, groundY});
    Tower& tower = building(Body::tower, Camp::enemy, {3450, groundY});
    Monster& far = creep(Camp::enemy, {3900, groundY});
    // Leaves the target 99 health and makes Gin its last attacker. The bombs do the killing, but
    // the kill is counted for him.
    hit(ally, target, 901);
    attacker.update();
    animateToKey(attacker, 10);
    EXPECT_THAT(findAll<BezierBomb>(*Global::scene), SizeIs(2));
    // The bombs are still in the air after 1250 ms and have burst 100 ms later. Until then nobody
    // is harmed, and afterwards the tower has lost 50 to each of the two.
    animate(1250);
    EXPECT_EQ(lost(tower), 0);
    animate(100);
    EXPECT_THAT((std::array{lost(tower), lost(ally), lost(far), ally.killMonster}),
                ElementsAre(100, 0, 0, 1));
    EXPECT_THAT(findAll<BezierBomb>(*Global::scene), IsEmpty());
}

// Each level adds a fifth of the base of 300: full health is 360 at level 2 and 420 at level 3.
// The living creep gains a fifth of the new full health, 200 + 84 = 284. The dying one was hit for
// exactly its 360 and has to stay at 0, or the level would revive it.
TEST_F(MonsterTest, ALevelUpHealsAFifthButNotTheDying) {
    setCreep({{"hp", "300"}});
    Global::myMonLv = 2;
    Monster& living = creep(Camp::player, {});
    Monster& dying = creep(Camp::player, {});
    living.hp = 200;
    dying.hurt(360);
    Global::myMonLv = 3;
    living.updateAttrib();
    dying.updateAttrib();
    EXPECT_THAT((std::array{living.fullHP, living.hp, living.damage, dying.hp}),
                ElementsAre(420, 284, 70, 0));
}

TEST_F(MonsterTest, EachResistanceStopsShortensOrLeavesItsReaction) {
    // Whether the reaction took hold, and the push or time that it left.
    struct Outcome {
        // Kept apart from the figure, because a refused reaction can still leave a time behind: a
        // float resistance of 150 stops the float and yet sets 1000.
        bool took;
        int figure;
        bool operator==(const Outcome&) const = default;
    };
    constexpr Outcome chance{false, -1};  // a resistance that only makes it less likely
    // 100 and 150 are both needed, since they differ in places. A stiff resistance of exactly 100
    // stops the flinch, and one of 150 lets it through.
    constexpr std::array values{0, 50, 100, 150};
    struct Reaction {
        const char* name;
        // A pointer to member lets one loop set a different resistance for each row of the table.
        int Monster::*resistance;
        std::function<Outcome(Monster&)> apply;
        Outcome expected[values.size()];
    };
    const Reaction reactions[] = {
        {"stiff",
         &Monster::stiff_resis,
         [](Monster& m) {
             m.hurt(1, Hurt::Normal, 0);
             return Outcome{m.hurtStr == "hurt", 0};
         },
         {{true, 0}, {true, 0}, {false, 0}, {true, 0}}},
        {"back",
         &Monster::back_resis,
         [&](Monster& m) {
             m.hurt(1, Hurt::Normal, 100);
             animate(250);
             return Outcome{m.x != 3000, toInt(m.x - 3000)};
         },
         {{true, 100}, {true, 50}, {false, 0}, {false, 0}}},
        {"float",
         &Monster::float_resis,
         [](Monster& m) {
             // Cleared first, so that a 0 found afterwards means that the time was not set at all.
             m.fk_daodiCDTime = 0;
             m.hurt(1, Hurt::fk);
             return Outcome{m.state == State::floated, m.fk_daodiCDTime};
         },
         {{true, 1000}, chance, {false, 0}, {false, 1000}}},
        {"daodi",
         &Monster::daodi_resis,
         [](Monster& m) {
             m.fk_daodiCDTime = 0;
             m.hurt(1, Hurt::daodi);
             return Outcome{m.state == State::daodi, m.fk_daodiCDTime};
         },
         {{true, 3000}, chance, {false, 0}, {false, 0}}},
        {"ice",
         &Monster::ice_resis,
         [](Monster& m) {
             m.hurt(1, Hurt::ice);
             return Outcome{m.state == State::ice, m.iceCDTime};
         },
         {{true, 4000}, {true, 2000}, {false, 4000}, {false, 4000}}},
        {"fire",
         &Monster::fire_resis,
         [](Monster& m) {
             m.hurt(1, Hurt::fire);
             return Outcome{m.inFire, m.fireCDTime};
         },
         {{true, 5000}, {true, 2500}, {false, 5000}, {false, 5000}}},
        {"dizzy",
         &Monster::dizzy_resis,
         [](Monster& m) {
             m.hurt(1, Hurt::yun);
             return Outcome{m.inXuanYun, m.yunCDTime};
         },
         {{true, 5000}, {true, 2500}, {false, 5000}, {false, 5000}}},
        {"addict",
         &Monster::addict_resis,
         [](Monster& m) {
             m.camp = Camp::player;
             m.setControlled();
             return Outcome{m.isControlled, m.controlledCDTime};
         },
         {{true, 4000}, {true, 2000}, {false, 4000}, {false, 4000}}},
    };
    for (const Reaction& reaction : reactions) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The outcome of such a case is random, so a single try proves nothing. The next test
            // counts over many tries instead.
            if (reaction.expected[i] == chance) continue;
            SCOPED_TRACE(std::string(reaction.name) + "_resis " + std::to_string(values[i]));
            Monster& victim = creep(Camp::enemy, {3000, groundY});
            victim.*reaction.resistance = values[i];
            const Outcome outcome = reaction.apply(victim);
            EXPECT_EQ(outcome.took, reaction.expected[i].took);
            EXPECT_EQ(outcome.figure, reaction.expected[i].figure);
            Global::removeObject(victim);
        }
    }
}

// Some resistances shorten the stored time itself, so they add up: two stuns at 50 go from 5000 to
// 2500 to 1250, two freezes from 4000 to 2000 to 1000. Float and knock-down are drawn by chance
// and keep their full time.
TEST_F(MonsterTest, PartResistanceScalesInPlaceOrResistsByChance) {
    setCreep({{"back_resis", "42"},
              {"ice_resis", "50"},
              {"fire_resis", "20"},
              {"dizzy_resis", "50"},
              {"addict_resis", "25"},
              {"float_resis", "30"},
              {"daodi_resis", "80"}});
    Monster& victim = creep(Camp::enemy, {3000, groundY});
    victim.hurt(1, Hurt::Normal, 100);
    animate(250);
    // One less than the 58 that plain arithmetic gives for 42 percent off 100. Changing how the
    // push is worked out can move this by a pixel.
    EXPECT_EQ(victim.x, 3057);

    // A time of zero is not kept: it is replaced before the quarter is taken off, and 7500 is
    // three quarters of 10000.
    victim.controlledCDTime = 0;
    victim.setControlled();
    for (const Hurt reaction : {Hurt::fire, Hurt::yun, Hurt::yun, Hurt::ice, Hurt::ice})
        victim.hurt(1, reaction);
    EXPECT_THAT((std::array{victim.controlledCDTime, victim.fireCDTime, victim.yunCDTime, victim.iceCDTime}),
                ElementsAre(7500, 4000, 1250, 1000));

    const auto taken = [&](void (Monster::*setter)()) {
        int times = 0;
        for (int i = 0; i < 1000; ++i) {
            // Each try starts from walking, otherwise the first success would count for all those
            // after it.
            victim.state = State::walk;
            (victim.*setter)();
            times += victim.isDisabled();
        }
        return times;
    };
    victim.fk_daodiCDTime = 0;
    // For 1000 tries at 70 percent the usual spread is about 14, so a margin of 50 lets ordinary
    // luck pass and still catches a wrong chance.
    EXPECT_NEAR(taken(&Monster::setFukong), 700, 50);
    EXPECT_EQ(victim.fk_daodiCDTime, 1000);
    EXPECT_NEAR(taken(&Monster::setToDaodi), 200, 50);
}

// The knock-down is given 9000 ms, longer than the whole test, so the creep can be walking again
// only because the flinch raised it. The frozen one must ignore the same hit, keep its place and
// thaw in its own time, which is 4000 ms; the last check comes at 4100.
TEST_F(MonsterTest, AFlinchRaisesTheKnockedDownButNotTheFrozen) {
    Monster& frozen = creep(Camp::enemy, {3000, groundY});
    Monster& down = creep(Camp::enemy, {3000, groundY});
    frozen.setInIce();
    down.fk_daodiCDTime = 9000;
    down.setToDaodi();
    frozen.hurt(1);
    down.hurt(1);
    run(clipMs + 100);
    EXPECT_THAT(std::tie(frozen.state, frozen.x), FieldsAre(State::ice, 3000));
    EXPECT_EQ(down.state, State::walk);
    run(4000 - clipMs);
    EXPECT_EQ(frozen.state, State::walk);
}

// The base is within reach from the start, so nothing but the stun holds the attack back. In 4950
// ms the fire burns four times for 2, and the creep has walked on. The stun ends at 5000, and the
// first blow of 30 follows within the next 550 ms.
TEST_F(MonsterTest, AStunnedCreepWalksOnAndBurnsButDoesNotAttack) {
    setCreep({{"speed", "0.1"}});
    Monster& victim = creep(Camp::player, {2000, groundY});
    Tower& base = building(Body::base, Camp::enemy, {2050, groundY});
    victim.setXuanYun();
    victim.setInFire();
    run(4950);
    EXPECT_GT(victim.x, 2020);
    EXPECT_THAT((std::array{lost(base), lost(victim)}), ElementsAre(0, 8));
    run(600);
    EXPECT_EQ(lost(base), 30);
}

TEST_F(MonsterTest, StaysListedThroughItsDeathClipThenLiesASecond) {
    Role& me = player("Gin", {});
    const std::pair<Hurt, const char*> deaths[] = {
        {Hurt::noAct, "19.atk_3"}, {Hurt::ice, "magic_ice_die"}, {Hurt::fire, "magic_fire_die"}};
    for (const auto& [status, sound] : deaths) {
        Monster& victim = creep(Camp::enemy, {3000, groundY});
        victim.hurt(1, status);
        // Throws away the sounds of the first hit, so that the list below holds the death sound
        // alone.
        takeSounds();
        hit(me, victim, 5000);
        EXPECT_THAT(takeSounds(), ElementsAre(HasSubstr(sound)));
        // A creep that dies frozen or burning shows its death outside its usual body, so code that
        // looks for the clip under allMC will not find it there.
        EXPECT_EQ(victim.mc->parent() == victim.allMC.get(), status == Hurt::noAct);
        animate(clipMs - 50);
        // The dying creep stays in the object list almost to the end of its clip. After that it
        // lies on the floor layer for a second, no longer an object, and is then removed.
        EXPECT_TRUE(Global::checkObject(&victim));
        animate(100);
        EXPECT_FALSE(Global::checkObject(&victim));
        EXPECT_EQ(victim.parent(), Global::floor.get());
        animate(1000);
        EXPECT_EQ(victim.parent(), nullptr);
    }
}

// Victims are chosen at the moment of the blow, not when the attack begins: one creep is moved
// into reach shortly before it and is hit as well. The reach is 450 to either side. Blows fall
// between 4500 and 4700 ms and again between 8550 and 8700. The base beside the tower adds nothing
// to the 200.
TEST_F(TowerTest, StrikesWhoeverIsNearAtItsKeyEveryFourSeconds) {
    setCreep({{"speed", "0"}});
    building(Body::tower, Camp::player, {3000, groundY});
    building(Body::base, Camp::player, {3000, groundY});
    Monster& near = creep(Camp::enemy, {3450, groundY});
    Monster& late = creep(Camp::enemy, {3451, groundY});
    run(4500);
    EXPECT_EQ(lost(near), 0);
    late.x = 2600;
    run(200);
    EXPECT_THAT((std::array{lost(near), lost(late)}), ElementsAre(200, 200));
    run(3850);
    EXPECT_EQ(lost(near), 200);
    run(150);
    EXPECT_EQ(lost(near), 400);
}

TEST_F(TowerTest, ItsKillGoesSilentlyToTheLastUnitThatHit) {
    setCreep({{"speed", "0"}});
    Role& me = player("Gin", {1000, groundY});
    building(Body::tower, Camp::player, {3000, groundY});
    run(10000);
    Monster& victim = creep(Camp::enemy, {3400, groundY});
    // Leaves 100 health, less than the tower's 200, so its next blow kills. The hero is more than
    // 2000 away by then and still gets the kill.
    hit(me, victim, 900);
    // Lets the number from the hero's own hit fade, so that any number seen later would be the
    // tower's.
    animate(1000);
    takeSounds();
    ASSERT_TRUE(runUntil([&] { return victim.isDead(); }, 700));
    EXPECT_EQ(me.killMonster, 1);
    EXPECT_THAT(numbers(), IsEmpty());
    EXPECT_THAT(takeSounds(), IsEmpty());
}

// Each update adds a level: full health goes from 5000 to 6000 to 7000, and a fifth of the new
// value is healed each time, 1200 and then 1400. The deadly blow asks for a knock-down, but a
// tower goes from the list and the scene at once, with no bounce and no death clip.
TEST_F(TowerTest, GrowsByFifthsAndVanishesAtOnce) {
    Tower& tower = building(Body::tower, Camp::player, {3000, groundY});
    tower.hp = 100;
    tower.updateAttrib();
    tower.updateAttrib();
    EXPECT_THAT((std::array{tower.fullHP, tower.hp, tower.damage}),
                ElementsAre(7000, 100 + 1200 + 1400, 280));
    tower.hurt(9999, Hurt::daodi);
    EXPECT_THAT(std::tie(tower.state, tower.hp, tower.y), FieldsAre(State::dead, 0, groundY));
    EXPECT_THAT(Global::objectList, IsEmpty());
    EXPECT_EQ(tower.parent(), nullptr);
}

// The step grows by half a pixel each time, here 6 and then 6.5. The bullet ends at its aim point
// although nobody is there, and the flash appears there as well.
TEST_F(BulletTest, SpeedsUpAndEndsAtItsAimPoint) {
    Bullet& bullet = fire({3300, groundY});
    bullet.flash = true;
    for (const double x : {3005.5, 3011.5, 3018.0}) {
        bullet.update();
        EXPECT_EQ(bullet.x, x);
    }
    EXPECT_TRUE(land());
    EXPECT_THAT(effects(*Global::scene), Contains("shanguang"));
}

// The two enemies in the way are equally near, so the order of the list decides, and the first
// ends the flight. The second, the friendly creep and the one aimed at lose nothing. The victim is
// pushed by the 40 that the bullet carries.
TEST_F(BulletTest, HitsOnlyTheFirstListedEnemyThatItPasses) {
    Monster& aimedAt = creep(Camp::enemy, {3600, groundY});
    Monster& friendly = creep(Camp::player, {3100, groundY});
    Monster& first = creep(Camp::enemy, {3300, groundY + 50});
    Monster& second = creep(Camp::enemy, {3300, groundY - 50});
    fire(aimedAt.position()).distance = 40;
    ASSERT_TRUE(land());
    animate(250);
    EXPECT_THAT((std::array{lost(first), lost(second), lost(aimedAt), lost(friendly)}),
                ElementsAre(10, 0, 0, 0));
    EXPECT_EQ(first.x, 3340);
    EXPECT_THAT(numbers(), ElementsAre(-10));
    EXPECT_THAT(takeSounds(), IsEmpty());
}

// Steps that grow rarely meet the aim point exactly. Ten distances, each 10 farther, let the last
// step fall differently around it, and every bullet has to end all the same.
TEST_F(BulletTest, OneThatOvershootsDoesNotFlyForever) {
    for (int x = 6000; x < 6100; x += 10) fire({static_cast<double>(x), groundY});
    EXPECT_TRUE(land());
}

// Each shot takes 30 percent of what is left: 200 to 140, then 140 to 98. When the time of the
// last one is over, the next update gives back the full 200 in one go, not 140 first. Here
// oldDamage holds the percentage.
TEST_F(BulletTest, WeakeningShotsStackUntilTheLastRunsOut) {
    setHero("Gin", {{"att", "200"}});
    Role& foe = hero("Gin", Camp::enemy, {3200, groundY});
    for (const int left : {140, 98}) {
        Bullet& bullet = fire(foe.position());
        bullet.inReduceDamage = true;
        bullet.oldDamage = 30;
        bullet.reduceDamageCDTime = 2000;
        ASSERT_TRUE(land());
        EXPECT_EQ(foe.damage, left);
    }
    animate(2000);
    foe.update();
    EXPECT_EQ(foe.damage, 200);
}

}  // namespace
}  // namespace vantor
