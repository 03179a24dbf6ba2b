// Lion Dancer.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// An acrobat who is always on the move.
class Sanji : public MeleeHero {
public:
    Sanji() : MeleeHero({16, "Sanji", 1000, 9}, {12, 19, 24, 29}, Crit::possible) {}

private:
    // Three bites.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {11, 17, 23}, &Sanji::skill_1_Keyover, &Sanji::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .divisor = 3, .rounding = Rounding::up}); }

    // Tosses everyone around into the air.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {28}, &Sanji::skill_2_Keyover, &Sanji::skill_2_end);
    }
    void skill_2_Keyover() { strikeArea({}, {.slot = Slot::skill2, .kind = Hurt::fk}); }

    // A pounce, then a blow that bounces the lock.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {11, 25}, &Sanji::skill_3_Keyover, &Sanji::skill_3_end);
    }
    void skill_3_Keyover(GAFMovieClip& clip) {
        if (isAtKey(clip, 11)) return lunge(Turn::none);
        strikeLock({.slot = Slot::skill3, .kind = Hurt::tan});
    }

    // Rushes the nearest enemy, drives it back with six stunning blows, and leaps on.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {11, 15, 21, 26, 31, 35}, &Sanji::super_Keyover, &Sanji::super_end);
        lockNearest();
        lunge(Turn::none);
    }
    void super_Keyover() {
        GameObject* victim = strikeLock({.slot = Slot::super, .divisor = 6, .kind = Hurt::yun});
        if (victim != nullptr && !victim->isBuilding()) victim->x += away(*victim, 20);
    }
    void super_end() {
        x += 280 * sign(clipDir());
        setToFindAttack();
    }
};

}  // namespace vantor
