// Frost Bear.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Stays on top of one enemy, and freezes those in front.
class Iori : public MeleeHero {
public:
    Iori() : MeleeHero({7, "bs", 1000, 8}, {5, 12, 18}, Crit::possible) {}

private:
    // Tosses the lock into the air.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {14}, &Iori::skill_1_Keyover, &Iori::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .kind = Hurt::fk, .timed = true}); }

    // Drives the lock back three times, and keeps step with it.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {3, 15, 27}, &Iori::skill_2_Keyover, &Iori::skill_2_end);
    }
    void skill_2_Keyover() {
        const int push = skillActDis[Slot::skill2];
        const GameObject* victim =
            strikeLock({.slot = Slot::skill2, .divisor = 3, .rounding = Rounding::up, .push = push});
        if (victim != nullptr) x += away(*victim, push);
    }

    // A breath that freezes everyone in front.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {20}, &Iori::skill_3_Keyover, &Iori::skill_3_end);
    }
    void skill_3_Keyover() {
        strikeArea({.frontal = true}, {.slot = Slot::skill3, .kind = Hurt::ice, .timed = true});
    }

    // Pounces on the nearest enemy for seven blows of an eighth each.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {15}, &Iori::super_Keyover, &Iori::super_end);
        lockNearest();
    }
    void super_Keyover() {
        if (lockTarget != nullptr) lunge(Turn::toLock, &Iori::super_fly_over);
    }
    void super_fly_over() {
        // On a clip that took its place during the dash, the blows could repeat for as long as it loops.
        if (hurtStr == "super") setKeys({21, 24, 27, 30, 33, 36, 37}, &Iori::superKey);
    }
    void superKey() { strikeLock({.slot = Slot::super, .divisor = 8, .rounding = Rounding::up}); }
};

}  // namespace vantor
