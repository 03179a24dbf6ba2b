// Every hero's five actions on one small field: who loses how much on which key, and how all end.
#include <fmt/format.h>

#include "tests/g/Field.h"

namespace vantor {
namespace {

// Plays one table row per test: SetUp() places the caster and six enemy units and records their hp
// and positions, blows() casts the row's slot and writes down hp changes while the game animates,
// and ends() describes what then differs from the start. Both results are strings compared exactly
// with the row, so wording, spacing and order are part of the expectation. blows() has to run
// before ends(), because it is what casts and advances the action. The three share watched_: its
// order sets the order of names in both strings, its hp moves forward with each noted loss, and
// its positions stay as they began.
struct Move {
    // Serves as the key for setHero() and player() and also as the first half of the test name, so
    // it has to consist of letters, digits and underscores, which is what GoogleTest accepts
    // there.
    const char* hero;
    Slot slot;
    // "victim amount@clip:frame ..." in the order the blows land: the clip the caster shows then, and
    // its frame counted from 0, which for a blow of the caster's own is the key that lands it.
    const char* blows;
    // "unit status ..." for each unit that ends in a status, moved or changed; "me" is the caster.
    const char* ends;
};

// The enumerator's value is used directly as an index with no bounds check, so Slot has to count
// from 0 in the order normal, skill1, skill2, skill3, super. A slot added or reordered there needs
// the same change in this array. The result ends up in both the failure text and the test name.
std::string slotName(Slot slot) {
    constexpr const char* names[] = {"atk", "skill1", "skill2", "skill3", "super"};
    return names[static_cast<int>(slot)];
}

// Gives the words that ends() puts into its string, so renaming one breaks the rows that use it:
// "near down x+300" gets its "down" from daodi. ends() passes in only daodi, floated, ice, pause
// and skill; its "dead" comes from isDead() instead.
std::string stateName(State state) {
    switch (state) {
        case State::wait: return "wait";
        case State::walk: return "walk";
        case State::attack: return "attack";
        case State::ice: return "ice";
        case State::daodi: return "down";
        case State::dead: return "dead";
        case State::floated: return "floated";
        case State::skill: return "busy";
        case State::pause: return "held";
        case State::gohelp: return "gohelp";
    }
    // Reached only by a value that none of the cases names. Having no default case lets a compiler
    // warn when an enumerator is added to State without a word for it.
    return "?";
}

// GoogleTest finds this through the namespace of Move and uses it to show the parameter when a
// test fails, for instance as "Luffy skill2". Without it the struct would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Move& move) {
    return out << move.hero << " " << slotName(move.slot);
}

// The caster stands at 3000 facing right with a defence of 50, its lock is the creep 140 px ahead, and
// around them stand:
//
//   back  creep  150 px behind            far    creep  350 px ahead, beyond the normal reach
//   low   creep  140 px ahead, 120 lower  hero   an enemy hero 200 px ahead
//   tower        250 px ahead
class MoveListTest : public Field, public testing::WithParamInterface<Move> {
protected:
    // A unit together with its starting values. The pointer does not own the unit, and ends()
    // still reads through it after the action, so a unit has to outlive its own death until then.
    // The two baselines behave differently: from is never changed, giving the total displacement,
    // while hp follows the unit so that each blow is measured by itself.
    struct Watched {
        const char* name;
        GameObject* unit;
        Point from;
        int hp;
    };

    void SetUp() override {
        // Has to come before the first creep is created. With zero speed a creep does not walk off
        // by itself, so an x or y entry in ends() can be put down to the action.
        setCreep({{"speed", "0"}, {"act_range", "0"}});
        // Takes the baseline at the moment of the call, so a unit has to stand in its final place
        // with its final hp before it is watched. The order of these calls matters too: names
        // within one step are reported in it, and a unit inserted in the middle would shift the
        // entries of many rows.
        const auto watch = [&](const char* name, GameObject& unit) {
            watched_.push_back({name, &unit, unit.position(), unit.hp});
        };
        // The defence is set only while the caster is being created. A value above zero makes a
        // change readable in ends(): Trunks' super takes it from 50 to 100, and Gaara's skill1
        // from 50 to 51.
        setHero(GetParam().hero, {{"def", "50"}});
        me_ = &player(GetParam().hero);
        // Matters when the caster is Gin, because the enemy hero below is a Gin as well and is set
        // up under the same name. Without this reset, that enemy would also start with a defence
        // of 50 in the Gin rows and in no others.
        setHero(GetParam().hero, {{"def", "0"}});
        // ends() mentions energy only when it is not 0, so starting from 0 means that "sp 2" in
        // the skill3 rows of Ichigo and Shanks is what the action left behind.
        me_->sp = 0;
        watch("me", *me_);
        // This creep is both the target given to cast() and the unit called "near" in the table.
        lock_ = &creep(Camp::enemy, {3140, groundY});
        watch("near", *lock_);
        // The places are chosen so that the names hit reveal the shape of an area. SunWuKong's
        // skill2 reaches near, far, hero and tower but neither back nor low, which is a band ahead
        // of the caster; Vegeta's super adds low but still spares back; Luffy's super takes in the
        // whole field.
        watch("far", creep(Camp::enemy, {3350, groundY}));
        watch("back", creep(Camp::enemy, {2850, groundY}));
        watch("low", creep(Camp::enemy, {3140, groundY + 120}));
        watch("hero", hero("Gin", Camp::enemy, {3200, groundY}));
        watch("tower", building(Body::tower, Camp::enemy, {3250, groundY}));
    }

    // Plays the action out, noting each loss with the caster's clip frame at that moment.
    std::string blows() {
        std::vector<std::string> seen;
        // Compares each unit with its last noted hp. Losses between two calls merge into one
        // entry, and units hurt in the same step appear in the order of watched_, whichever was
        // struck first. The caster is watched too, and a gain in hp would show up as a negative
        // amount.
        const auto note = [&] {
            for (Watched& one : watched_) {
                if (one.unit->hp == one.hp) continue;
                // The clip name and frame are the caster's at the time of noting, whatever caused
                // the loss, so a late blow can carry the wait clip, as in Kenshin's super with
                // "near 240@wait:0". The clip counts its frames from 1 and the table from 0: a
                // currentFrame() of 11 is written as 10.
                seen.push_back(fmt::format("{} {}@{}:{}", one.name, one.hp - one.unit->hp, me_->hurtStr,
                                           me_->mc->currentFrame() - 1));
                // Moves the baseline on, so that Kakashi's second normal blow reads 40 and not 80.
                // Without this step the same loss would be added again on each call, seen would
                // keep growing, and the wait below would never become calm.
                one.hp = one.unit->hp;
            }
        };
        cast(*me_, GetParam().slot, lock_);
        // Holds the size of seen at the end of the previous call, which is how a new entry is
        // recognised.
        std::size_t count = 0;
        // Number of calls in a row in which the caster was not in State::skill and nothing new was
        // noted.
        int calm = 0;
        // Until the caster is done and nothing has landed for a while: shots, effects and pushes run on.
        animateUntil([&] {
            // Has to run before the comparison below, so that a blow landing in this step restarts
            // the count at once.
            note();
            // The || binds tighter than the ?:, so either condition alone sets calm back to 0.
            // Only State::skill holds the count down; during a normal attack it is the blows
            // themselves that restart it. As long as the caster stays in State::skill, this
            // condition cannot become true.
            calm = me_->state == State::skill || seen.size() != count ? 0 : calm + 1;
            count = seen.size();
            // Ends on the 181st quiet call in a row. This is the longest gap a row can have
            // between two blows outside State::skill: a blow that came later would be missing from
            // the string, and its effects from ends().
            return calm > 180;
        });
        // With no entries this gives an empty string, which is what a row with "" as its blows
        // demands: no watched unit's hp changed at all.
        return fmt::format("{}", fmt::join(seen, " "));
    }

    // Statuses, moves and changes of side; the caster also its state, energy, defence and form.
    std::string ends() const {
        std::vector<std::string> changed;
        for (const Watched& one : watched_) {
            const GameObject& unit = *one.unit;
            std::vector<std::string> end;
            // Asked directly instead of being concluded from lost hp: Vegeta's skill3 row ends in
            // "me dead" although its blows hold no loss for the caster.
            if (unit.isDead()) end.emplace_back("dead");
            // Only lasting conditions are reported. Waiting, walking, attacking and gohelp are
            // ordinary behaviour and would add noise to the rows, and State::skill counts for the
            // caster alone, so another unit busy with a skill of its own is not mentioned.
            if (unit.state == State::daodi || unit.state == State::floated || unit.state == State::ice ||
                unit.state == State::pause || (unit.state == State::skill && &unit == me_))
                end.push_back(stateName(unit.state));
            if (unit.inXuanYun) end.emplace_back("stunned");
            if (unit.inFire) end.emplace_back("burning");
            // A change of side is seen by comparing camp with the unit's own oldCamp, not with a
            // value saved in SetUp(). Eren's skill2 row expects it for near.
            if (unit.camp != unit.oldCamp) end.emplace_back("charmed");
            if (unit.inReduceDamage) end.emplace_back("weakened");
            // The + in the format keeps the sign on positive values too. Luffy's super shows both
            // directions: near goes from 3140 to 2840 and reads x-300, while back goes from 2850
            // to 3150 and reads x+300. The comparison is exact, so even a small drift produces an
            // entry.
            if (unit.x != one.from.x) end.push_back(fmt::format("x{:+}", unit.x - one.from.x));
            // y grows downwards, as the low creep at groundY + 120 shows, so the y-30 in Naruto's
            // skill2 row means 30 px higher than at the start.
            if (unit.y != one.from.y) end.push_back(fmt::format("y{:+}", unit.y - one.from.y));
            if (&unit == me_) {
                if (me_->sp != 0) end.push_back(fmt::format("sp {}", me_->sp));
                // Measured against the unit's own oldDef, so a defence that has returned to it by
                // the end is not reported.
                if (me_->def != me_->oldDef) end.push_back(fmt::format("def {}", me_->def));
                if (me_->inAddDef) end.emplace_back("buffed");
                // A changed form is reported by its role name, which is where "cj" and "cjTrunks"
                // in the super rows of SunWuKong and Trunks come from.
                if (me_->isTransformation) end.push_back(me_->roleName);
                for (const auto& effect : effects(*me_)) end.push_back(effect);
            }
            // Units without a difference are left out entirely, so a row names only those that
            // changed, and "" asserts that nothing looked at here differs for any watched unit.
            if (!end.empty()) changed.push_back(fmt::format("{} {}", one.name, fmt::join(end, " ")));
        }
        return fmt::format("{}", fmt::join(changed, ", "));
    }

    Role* me_ = nullptr;
    GameObject* lock_ = nullptr;
    // Starts empty for each row, because GoogleTest builds a new fixture object for every
    // parameter.
    std::vector<Watched> watched_;
};

TEST_P(MoveListTest, LandsItsBlowsAndLeavesEveryoneAsItSays) {
    // This call performs the action, so it has to stay ahead of the ends() check. EXPECT rather
    // than ASSERT lets the second comparison run even when the first fails, so one run shows both
    // differences. The std::string on the left makes this a comparison of text, not of pointers.
    EXPECT_EQ(blows(), GetParam().blows);
    EXPECT_EQ(ends(), GetParam().ends);
}

// Literals split over several lines are joined without a separator, so the space between entries
// has to sit inside one of the pieces. Amounts are per blow: Kakashi's skill2 lands 120 twice
// where his skill1 lands 240 once. Beside an area blow of 240 the tower loses 60, and beside 80 it
// loses 20, but the skill1 rows of Vegeta and Usopp take the full 240 from it, three frames after
// near and back. The clip need not match the slot: Eren's skill3 shows the skill2 clip.
const Move moves[] = {
    {"Kakashi", Slot::normal, "near 40@atk:10 near 40@atk:18 near 40@atk:27", ""},
    {"Kakashi", Slot::skill1, "near 240@skill1:10", ""},
    {"Kakashi", Slot::skill2, "near 120@skill2:16 near 120@skill2:43", ""},
    {"Kakashi", Slot::skill3, "near 240@skill3:18", "near burning"},
    {"Kakashi", Slot::super,
     "near 240@super:9 far 240@super:9 back 240@super:9 low 240@super:9 hero 240@super:9 tower 60@super:9",
     ""},
    {"Luffy", Slot::normal, "near 40@atk:6 near 40@atk:14 near 40@atk:26", ""},
    {"Luffy", Slot::skill1,
     "near 35@jgq:9 near 35@jgq:12 near 35@jgq:15 near 35@jgq:17 near 35@jgq:19 near 35@jgq:21 near "
     "35@jgq:23",
     ""},
    {"Luffy", Slot::skill2, "near 240@zf:12", "near down x+300"},
    {"Luffy", Slot::skill3, "near 240@hjp:18", ""},
    {"Luffy", Slot::super,
     "near 240@bw:14 far 240@bw:14 back 240@bw:14 low 240@bw:14 hero 240@bw:14 tower 60@bw:14",
     "near down x-300, far down x-300, back down x+300, low down x-300, hero down x-300"},
    {"SunWuKong", Slot::normal, "near 40@atk:3 near 40@atk:10 near 40@atk:17", ""},
    {"SunWuKong", Slot::skill1,
     "near 240@skill1:9 far 240@skill1:9 back 240@skill1:9 low 240@skill1:9 hero 240@skill1:9 tower "
     "60@skill1:9",
     "me swk_s1_eff, near stunned, far stunned, back stunned, low stunned, hero stunned"},
    {"SunWuKong", Slot::skill2, "near 240@skill2:26 far 240@skill2:26 hero 240@skill2:26 tower 60@skill2:26",
     "near down x+300, far down x+300, hero down x+300"},
    {"SunWuKong", Slot::skill3, "near 240@skill3:54 far 240@skill3:54 hero 240@skill3:54 tower 60@skill3:54",
     "near down x+300, far down x+300, hero down x+300"},
    {"SunWuKong", Slot::super, "", "me def 100 cj"},
    {"Uchiha", Slot::normal, "near 40@atk:10 near 40@atk:20 near 40@atk:25", ""},
    {"Uchiha", Slot::skill1,
     "near 80@skill1:40 far 80@skill1:40 back 80@skill1:40 low 80@skill1:40 hero 80@skill1:40 tower "
     "20@skill1:40 near 80@skill1:45 far 80@skill1:45 back 80@skill1:45 low 80@skill1:45 hero 80@skill1:45 "
     "tower 20@skill1:45 near 80@skill1:50 far 80@skill1:50 back 80@skill1:50 low 80@skill1:50 hero "
     "80@skill1:50 tower 20@skill1:50",
     ""},
    {"Uchiha", Slot::skill2, "near 240@skill2:35", ""},
    {"Uchiha", Slot::skill3,
     "near 240@skill3:20 far 240@skill3:20 back 240@skill3:20 low 240@skill3:20 hero 240@skill3:20 tower "
     "60@skill3:20",
     "near x+300, far x+300, back x+300, low x+300, hero x+300"},
    {"Uchiha", Slot::super,
     "near 240@super:18 far 240@super:18 back 240@super:18 low 240@super:18 hero 240@super:18 tower "
     "60@super:18",
     ""},
    {"Ichigo", Slot::normal, "near 40@atk:2 near 40@atk:9 near 40@atk:16", ""},
    {"Ichigo", Slot::skill1, "near 240@skill1:9", "near down x+300"},
    {"Ichigo", Slot::skill2,
     "near 80@skill2:4 far 80@skill2:4 back 80@skill2:4 hero 80@skill2:4 tower 20@skill2:4 near 80@skill2:7 "
     "far 80@skill2:7 back 80@skill2:7 hero 80@skill2:7 tower 20@skill2:7 near 80@skill2:10 far 80@skill2:10 "
     "back 80@skill2:10 hero 80@skill2:10 tower 20@skill2:10",
     ""},
    {"Ichigo", Slot::skill3, "", "me sp 2"},
    {"Ichigo", Slot::super,
     "near 240@super:23 far 240@super:23 low 240@super:23 hero 240@super:23 tower 60@super:23",
     "near down x+300, far down x+300, low down x+300, hero down x+300"},
    {"Kenshin", Slot::normal, "near 40@atk:6 near 40@atk:11 near 40@atk:18", ""},
    {"Kenshin", Slot::skill1,
     "near 240@skill1:16 far 240@skill1:16 back 240@skill1:16 hero 240@skill1:16 tower 60@skill1:16", ""},
    {"Kenshin", Slot::skill2, "near 240@skill2:10", "me x+40, near x+300"},
    {"Kenshin", Slot::skill3, "near 240@skill3:6", "near x+300"},
    {"Kenshin", Slot::super, "near 240@wait:0", "near floated x+100"},
    {"Vegeta", Slot::normal, "near 40@atk:2 near 40@atk:9 near 40@atk:15", ""},
    {"Vegeta", Slot::skill1, "near 240@skill1:12 back 240@skill1:12 tower 240@skill1:15", ""},
    {"Vegeta", Slot::skill2,
     "near 80@skill2:17 far 80@skill2:17 hero 80@skill2:17 tower 20@skill2:17 near 80@skill2:22 far "
     "80@skill2:22 hero 80@skill2:22 tower 20@skill2:22 near 80@skill2:26 far 80@skill2:26 hero 80@skill2:26 "
     "tower 20@skill2:26",
     ""},
    {"Vegeta", Slot::skill3,
     "near 240@skill3:7 far 240@skill3:7 back 240@skill3:7 low 240@skill3:7 hero 240@skill3:7 tower "
     "60@skill3:7",
     "me dead"},
    {"Vegeta", Slot::super,
     "near 240@super:33 far 240@super:33 low 240@super:33 hero 240@super:33 tower 60@super:33",
     "near burning, far burning, low burning, hero burning"},
    {"Usopp", Slot::normal, "near 40@atk:8 near 40@atk:14 near 40@atk:22", ""},
    {"Usopp", Slot::skill1, "near 240@skill1:23 back 240@skill1:23 tower 240@skill1:26", ""},
    {"Usopp", Slot::skill2, "near 240@skill2:23", ""},
    {"Usopp", Slot::skill3, "near 240@skill3:23", "near weakened"},
    {"Usopp", Slot::super,
     "near 80@super:18 far 80@super:18 back 80@super:18 low 80@super:18 hero 80@super:18 tower 20@super:18 "
     "near 80@super:22 far 80@super:22 back 80@super:22 low 80@super:22 hero 80@super:22 tower 20@super:22 "
     "near 80@super:32 far 80@super:32 back 80@super:32 low 80@super:32 hero 80@super:32 tower 20@super:32",
     "near weakened, far weakened, back weakened, low weakened, hero weakened, tower weakened"},
    {"Byakuya", Slot::normal, "near 40@atk:7 near 40@atk:15 near 40@atk:25", ""},
    {"Byakuya", Slot::skill1,
     "near 240@skill1:37 far 240@skill1:37 low 240@skill1:37 hero 240@skill1:37 tower 60@skill1:37", ""},
    {"Byakuya", Slot::skill2,
     "near 240@skill2:22 far 240@skill2:22 back 240@skill2:22 low 240@skill2:22 hero 240@skill2:22 tower "
     "60@skill2:22",
     ""},
    {"Byakuya", Slot::skill3, "near 240@skill3:35", "near x+300"},
    {"Byakuya", Slot::super,
     "near 240@super:43 far 240@super:43 back 240@super:43 low 240@super:43 hero 240@super:43 tower "
     "60@super:43",
     "near down x-300, far down x-300, back down x+300, low down x-300, hero down x-300"},
    {"Trunks", Slot::normal, "near 40@atk:8 near 40@atk:17 near 40@atk:27", ""},
    {"Trunks", Slot::skill1, "near 240@skill1:11", "near stunned"},
    {"Trunks", Slot::skill2, "near 240@skill2:18", "near burning"},
    {"Trunks", Slot::skill3, "near 240@skill3:12 far 240@skill3:12 hero 240@skill3:12 tower 60@skill3:12",
     "near down x+300, far down x+300, hero down x+300"},
    {"Trunks", Slot::super, "", "me def 100 cjTrunks"},
    {"Iori", Slot::normal, "near 40@atk:5 near 40@atk:12 near 40@atk:18", ""},
    {"Iori", Slot::skill1, "near 240@skill1:14", "near floated"},
    {"Iori", Slot::skill2, "near 80@skill2:3 near 80@skill2:15 near 80@skill2:27", ""},
    {"Iori", Slot::skill3,
     "near 240@skill3:20 far 240@skill3:20 low 240@skill3:20 hero 240@skill3:20 tower 60@skill3:20",
     "near ice, far ice, low ice, hero ice"},
    {"Iori", Slot::super,
     "near 30@super:21 near 30@super:24 near 30@super:27 near 30@super:30 near 30@super:33 near 30@super:36 "
     "near 30@super:37",
     "me x+40"},
    {"Naruto", Slot::normal, "near 40@atk:10 near 40@atk:17 near 40@atk:24", ""},
    {"Naruto", Slot::skill1, "near 80@lxw:17", ""},
    {"Naruto", Slot::skill2, "near 60@ti:0 near 60@ti:0 near 60@ti:0", "me x+200 y-30, near floated y-30"},
    {"Naruto", Slot::skill3, "near 240@qns_2:10", "me x+240, near stunned"},
    {"Naruto", Slot::super, "", ""},
    {"Toushirou", Slot::normal, "near 40@atk:5 near 40@atk:16 near 40@atk:24", ""},
    {"Toushirou", Slot::skill1, "near 240@skill1:11", "near ice"},
    {"Toushirou", Slot::skill2, "near 240@skill2:7 far 240@skill2:7 hero 240@skill2:7 tower 60@skill2:7", ""},
    {"Toushirou", Slot::skill3, "", "me buffed"},
    {"Toushirou", Slot::super,
     "near 240@super:7 far 240@super:7 back 240@super:7 low 240@super:7 hero 240@super:7 tower 60@super:7",
     "near ice, far ice, back ice, low ice, hero ice"},
    {"Gin", Slot::normal, "near 40@atk:8 near 40@atk:15 near 40@atk:22", ""},
    {"Gin", Slot::skill1, "near 240@skill1:13", "near stunned"},
    {"Gin", Slot::skill2,
     "near 80@skill2:10 far 80@skill2:10 low 80@skill2:10 hero 80@skill2:10 tower 20@skill2:10 near "
     "80@skill2:14 far 80@skill2:14 low 80@skill2:14 hero 80@skill2:14 tower 20@skill2:14 near 80@skill2:18 "
     "far 80@skill2:18 low 80@skill2:18 hero 80@skill2:18 tower 20@skill2:18",
     ""},
    {"Gin", Slot::skill3, "near 240@skill3:11", ""},
    {"Gin", Slot::super,
     "near 80@super:23 far 80@super:23 low 80@super:23 hero 80@super:23 tower 20@super:23 near 80@super:26 "
     "far 80@super:26 low 80@super:26 hero 80@super:26 tower 20@super:26 near 80@super:29 far 80@super:29 "
     "low 80@super:29 hero 80@super:29 tower 20@super:29",
     ""},
    {"Sasuke", Slot::normal, "near 40@atk:8 near 40@atk:14 near 40@atk:22", ""},
    {"Sasuke", Slot::skill1, "", ""},
    {"Sasuke", Slot::skill2, "near 240@ywy:13", "me x+80, near down x+300"},
    {"Sasuke", Slot::skill3, "near 240@s3:15 far 240@s3:15 low 240@s3:15 hero 240@s3:15 tower 60@s3:15", ""},
    {"Sasuke", Slot::super,
     "near 240@s3:10 far 240@s3:10 back 240@s3:10 low 240@s3:10 hero 240@s3:10 tower 60@s3:10",
     "near x+10, far x+10, back x+10, low x+10, hero x+10"},
    {"Eren", Slot::normal, "near 40@atk:7 near 40@atk:18 near 40@atk:25", ""},
    {"Eren", Slot::skill1, "near 80@skill1:5 near 80@skill1:13 near 80@skill1:17", ""},
    {"Eren", Slot::skill2, "", "near charmed"},
    {"Eren", Slot::skill3, "near 240@skill2:15", "near floated"},
    {"Eren", Slot::super, "near 240@super:16 far 240@super:16 hero 240@super:16 tower 60@super:16",
     "me x+330, near down x+300, far down x+300, hero down x+300"},
    {"Seiya", Slot::normal, "near 40@atk:8 near 40@atk:16 near 40@atk:25", ""},
    {"Seiya", Slot::skill1, "near 60@skill1:15 near 60@skill1:18 near 60@skill1:21 near 60@skill1:24", ""},
    {"Seiya", Slot::skill2, "near 240@skill2:16 far 240@skill2:16 hero 240@skill2:16 tower 60@skill2:16", ""},
    {"Seiya", Slot::skill3, "near 240@wait:0", "me x+120, near down x+300"},
    {"Seiya", Slot::super,
     "near 240@super:23 far 240@super:23 low 240@super:23 hero 240@super:23 tower 60@super:23",
     "near down x-300, far down x-300, low down x-300, hero down x-300"},
    {"Shanks", Slot::normal, "near 40@atk:12 near 40@atk:25 near 40@atk:35", ""},
    {"Shanks", Slot::skill1, "near 80@skill1:23 near 80@skill1:26 near 80@skill1:30", ""},
    {"Shanks", Slot::skill2,
     "near 240@skill2:8 far 240@skill2:8 back 240@skill2:8 low 240@skill2:8 hero 240@skill2:8 tower "
     "60@skill2:8",
     ""},
    {"Shanks", Slot::skill3, "", "me sp 2"},
    {"Shanks", Slot::super,
     "near 240@super:13 far 240@super:13 back 240@super:13 low 240@super:13 hero 240@super:13 tower "
     "60@super:13",
     "near stunned, far stunned, back stunned, low stunned, hero stunned"},
    {"Sanji", Slot::normal, "near 30@atk:12 near 30@atk:19 near 30@atk:24 near 30@atk:29", ""},
    {"Sanji", Slot::skill1, "near 80@skill1:11 near 80@skill1:17 near 80@skill1:23", ""},
    {"Sanji", Slot::skill2,
     "near 240@skill2:28 far 240@skill2:28 back 240@skill2:28 low 240@skill2:28 hero 240@skill2:28 tower "
     "60@skill2:28",
     "near floated, far floated, back floated, low floated, hero floated"},
    {"Sanji", Slot::skill3, "near 240@skill3:25", "me x+40, near x+300"},
    {"Sanji", Slot::super,
     "near 40@super:11 near 40@super:15 near 40@super:21 near 40@super:26 near 40@super:31 near 40@super:35",
     "me x+320, near stunned x+120"},
    {"Inuyasha", Slot::normal, "near 40@atk:8 near 40@atk:17 near 40@atk:27", ""},
    {"Inuyasha", Slot::skill1, "near 120@skill1:8 near 120@skill1:16", ""},
    {"Inuyasha", Slot::skill2, "", "near floated x+100"},
    {"Inuyasha", Slot::skill3, "near 240@skill3:13", "near x+300"},
    {"Inuyasha", Slot::super, "near 240@super:13 far 240@super:13 hero 240@super:13 tower 60@super:13",
     "near stunned, far stunned, hero stunned"},
    {"Gaara", Slot::normal, "near 40@atk:5 near 40@atk:19 near 40@atk:25", ""},
    {"Gaara", Slot::skill1, "", "me def 51 buffed"},
    {"Gaara", Slot::skill2, "near 240@skill2:16", "near ice"},
    {"Gaara", Slot::skill3, "near 240@skill3:16", ""},
    {"Gaara", Slot::super,
     "near 240@super:16 far 240@super:16 back 240@super:16 low 240@super:16 hero 240@super:16 tower "
     "60@super:16",
     ""},
    {"Sesshou", Slot::normal, "near 60@atk:9 near 60@atk:18", ""},
    {"Sesshou", Slot::skill1, "near 240@skill1:11", ""},
    {"Sesshou", Slot::skill2, "near 240@skill2:23", ""},
    {"Sesshou", Slot::skill3,
     "near 80@skill3:24 far 80@skill3:24 low 80@skill3:24 hero 80@skill3:24 tower 20@skill3:24 near "
     "80@skill3:34 far 80@skill3:34 low 80@skill3:34 hero 80@skill3:34 tower 20@skill3:34 near 80@skill3:37 "
     "far 80@skill3:37 low 80@skill3:37 hero 80@skill3:37 tower 20@skill3:37",
     ""},
    {"Sesshou", Slot::super, "", ""},
    {"Mihawk", Slot::normal, "near 40@atk:13 near 40@atk:24 near 40@atk:34", ""},
    {"Mihawk", Slot::skill1,
     "near 240@skill1:36 far 240@skill1:36 low 240@skill1:36 hero 240@skill1:36 tower 60@skill1:36", ""},
    {"Mihawk", Slot::skill2,
     "near 240@skill2:27 far 240@skill2:27 back 240@skill2:27 low 240@skill2:27 hero 240@skill2:27 tower "
     "60@skill2:27",
     ""},
    {"Mihawk", Slot::skill3, "near 240@skill3:13", "me x+240, near x+300"},
    {"Mihawk", Slot::super,
     "near 240@super:41 far 240@super:41 low 240@super:41 hero 240@super:41 tower 60@super:41", ""},
    {"Zoro", Slot::normal, "near 40@atk:11 near 40@atk:17 near 40@atk:28", ""},
    {"Zoro", Slot::skill1, "near 240@s1:6", "near burning"},
    {"Zoro", Slot::skill2, "near 240@wait:14", "me x+40, near x+300"},
    {"Zoro", Slot::skill3,
     "near 240@s3:11 far 240@s3:11 back 240@s3:11 low 240@s3:11 hero 240@s3:11 tower 60@s3:11", ""},
    {"Zoro", Slot::super,
     "near 240@super:5 far 240@super:5 back 240@super:5 low 240@super:5 hero 240@super:5 tower 60@super:5",
     "near floated, far floated, back floated, low floated, hero floated"},
};

// Names each test after its row, such as Kakashi_atk, so a single action can be picked with a
// filter. GoogleTest requires these names to be unique, so a hero and slot pair may appear only
// once in the table.
INSTANTIATE_TEST_SUITE_P(Heroes, MoveListTest, testing::ValuesIn(moves), [](const auto& info) {
    return fmt::format("{}_{}", info.param.hero, slotName(info.param.slot));
});

}  // namespace
}  // namespace vantor
