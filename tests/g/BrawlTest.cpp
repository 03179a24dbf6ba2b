// All 24 heroes at once, on sound tables and on senseless ones.
#include <set>

#include "platform/core/Strings.h"
#include "tests/g/Field.h"

namespace vantor {
namespace {

// Puts the whole roster and some creeps in one spot, lets them fight under random casts and checks
// the battle's invariants as it runs. The tests first change the tables, then call gather, which
// fills the list of heroes, and then brawl, which calls check through its wait condition. One test
// uses short cooldowns on sound tables, the other random cells and a new pair of creeps for each
// wave.
class BrawlTest : public Field {
protected:
    void gather() {
        addBuildings();
        for (const auto& name : roster) {
            // The count so far picks the side: the first hero is the player's, the second an
            // enemy, and so on, twelve on each side.
            const Camp camp = heroes.size() % 2 == 0 ? Camp::player : Camp::enemy;
            heroes.push_back(&hero(name, camp, {3000 + 20.0 * heroes.size(), groundY}));
        }
        for (int i = 0; i < 12; ++i) creep(i < 6 ? Camp::player : Camp::enemy, {3000 + 40.0 * i, groundY});
    }

    // Fires every kind of action at anyone, over and over, on top of what the heroes decide themselves.
    void brawl(int seconds) {
        for (int second = 0; second < seconds && !HasFailure(); ++second) {
            for (Role* caster : heroes) {
                if (caster->isDead() || !GameUtil::rate(15)) continue;
                cast(*caster, static_cast<Slot>(GameUtil::randRange(0, 4)),
                     Global::findNearRole(*caster, 900));
            }
            // A failed assertion in check only leaves check, so the condition asks HasFailure to
            // end the wait early. While nothing fails it stays false and the full second passes.
            runUntil([&] { return check(), HasFailure(); }, 1000);
        }
    }

    void check() {
        const auto& units = Global::objectList;
        // The set drops duplicates, so the sizes differ as soon as a unit is listed twice.
        ASSERT_EQ(std::set(units.begin(), units.end()).size(), units.size());
        for (GameObject* unit : units) {
            ASSERT_TRUE(std::isfinite(unit->x) && std::isfinite(unit->y));
            ASSERT_TRUE(!unit->isBuilding() || unit->y == groundY);
        }
        for (Role* one : heroes) {
            // Exactly one of the two must hold: a hero is dead, or the battle still knows it.
            ASSERT_NE(one->isDead(), Global::checkObject(one)) << one->roleName;
            auto& [clip, since] = held[one];
            // The clock restarts with each new clip and whenever the hero is in neither a skill
            // nor a pause. A hero seen for the first time has a null clip in the map, so its clock
            // starts here.
            if (clip != one->mc || (one->state != State::skill && one->state != State::pause))
                held[one] = {one->mc, now()};
            // These names refer into the map, so a restart above already counts. A clip of 60
            // frames at 24 a second takes 2.5 seconds; the limit is six times that.
            ASSERT_LT(now() - since, 15000) << one->roleName << " is stuck showing " << one->hurtStr;
        }
    }

    const std::vector<std::string> roster = split(
        "Naruto Sasuke Luffy Zoro Ichigo Toushirou Iori Seiya Eren SunWuKong Inuyasha Kenshin Vegeta Trunks "
        "Usopp Sanji Kakashi Gaara Gin Byakuya Sesshou Shanks Mihawk Uchiha",
        " ");
    std::vector<Role*> heroes;
    std::map<Role*, std::pair<ClipPtr, int>> held;
};

TEST_F(BrawlTest, NobodyGetsStuckAndEveryTimelineIsAKnownOne) {
    for (const auto& name : roster) {
        setSkill(name, Slot::super, {{"call_time", "5"}, {"reverge_time", "9"}});
        for (const Slot slot : {Slot::skill1, Slot::skill2, Slot::skill3})
            setSkill(name, slot, {{"cd", "4"}});
    }
    gather();
    // The roster is in the order of the hero ids, from 1 for Naruto to 24 for Uchiha.
    for (std::size_t i = 0; i < heroes.size(); ++i) EXPECT_EQ(heroes[i]->id, i + 1);
    brawl(180);
    EXPECT_THAT(device.missing,
                testing::Each(testing::AnyOf(testing::HasSubstr(".mp3"), testing::HasSubstr(".png"))));
}

TEST_F(BrawlTest, SenselessCellsBreakNothing) {
    const std::vector<std::string> values{"",           "x",     "0",      "-1",       "-2147483648",
                                          "2147483647", "1e308", "-1e308", "1e-300",   "400",
                                          "2:1:-5",     "2:2",   "2:77",   "-9e99:-1", "9e9,9e9"};
    const auto senseless = [&](std::string_view columns) {
        Cells cells;
        for (const auto& column : split(columns, " ")) {
            // A column that is not picked keeps the cell it had, since setCells merges. Senseless
            // creep cells therefore pile up from wave to wave.
            if (GameUtil::rate(50)) cells[column] = values[GameUtil::randRange(0, std::ssize(values) - 1)];
        }
        return cells;
    };
    for (const auto& name : roster) {
        setHero(name, senseless("hp att tower_att def crit act_spd act_dis act_range"));
        for (const Slot slot : {Slot::skill1, Slot::skill2, Slot::skill3, Slot::super}) {
            setSkill(name, slot,
                     senseless("power tower_power act_dis att_ext_type act_range cd call_time reverge_time"));
        }
    }
    setCells("hero_exp", 2, {{"exp", "1"}});
    gather();
    Global::baseList.clear();  // so that the battle goes on
    for (int wave = 0; wave < 30; ++wave) {
        setCreep(senseless(
            "scaleN hp att tower_att def speed act_spd keyNum act_dis act_range act_type bullet crit "
            "back_resis ice_resis fire_resis dizzy_resis addict_resis"));
        for (const Camp camp : {Camp::player, Camp::enemy}) creep(camp, {3200, groundY});
        brawl(1);
    }
}

}  // namespace
}  // namespace vantor
