// Water Sleeve.
#pragma once

#include "g/Monster.h"
#include "g/heroes/MeleeHero.h"

namespace vantor {

// Sings an enemy over to her side. The clips of her second and third skills bear each other's names.
class Eren : public MeleeHero {
public:
    Eren() : MeleeHero({9, "al", 800, 8}, {7, 18, 25}, Crit::possible) {}

private:
    // Three lashes.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {5, 13, 17}, &Eren::skill_1_Keyover, &Eren::skill_1_end);
    }
    void skill_1_Keyover(GAFMovieClip& clip) {
        if (isAtKey(clip, 5)) showOn(*this, {"al_skill1_eff", 2});
        strikeLock({.slot = Slot::skill1, .divisor = 3, .rounding = Rounding::up});
    }

    // The charm. It spares the last unit of a side.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill3", {5}, &Eren::skill_2_Keyover, &Eren::skill_2_end);
    }
    void skill_2_Keyover() {
        Fighter* target = livingFighter();
        if (target == nullptr || Global::getCampNum(target->oldCamp) <= 1) return;
        if (Monster* creep = target->asMonster()) {
            if (creep->addict_resis >= Monster::immune) return;
            creep->controlledCDTime = secondsToMs(cellNumber(Slot::skill2));
        }
        target->camp = camp;
        target->setControlled();
    }

    // Tosses the lock into the air.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill2", {15}, &Eren::skill_3_Keyover, &Eren::skill_3_end);
    }
    void skill_3_Keyover() {
        strikeLock({.slot = Slot::skill3, .kind = Hurt::fk, .drift = Drift::away, .timed = true});
    }

    // Fells everyone straight ahead, and ends with a leap over them.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {16}, &Eren::super_Keyover, &Eren::super_end);
    }
    void super_Keyover() { fellLane(Slot::super); }
    void super_end() {
        x += 330 * sign(moveDir);
        setToFindAttack();
    }
};

}  // namespace vantor
