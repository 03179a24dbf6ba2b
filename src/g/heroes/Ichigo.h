// War Drum.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Drums enemies off their feet, and energy into the player's side.
class Ichigo : public MeleeHero {
public:
    Ichigo() : MeleeHero({5, "yh", 500, 7}, {2, 9, 16}, Crit::possible) {}

private:
    // Knocks the lock down.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {9}, &Ichigo::skill_1_Keyover, &Ichigo::skill_1_end);
        turnIfLockIsLeft();
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .kind = Hurt::daodi, .timed = true}); }

    // Three beats, before and behind.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {4, 7, 10}, &Ichigo::skill_2_Keyover, &Ichigo::skill_2_end);
    }
    void skill_2_Keyover() {
        strikeArea(wholeLane(), {.slot = Slot::skill2, .divisor = 3, .rounding = Rounding::up});
    }

    // Energy for the player's heroes nearby, whichever side he is on.
    void doSkill3() override {
        Role::doSkill3();
        perform("win", {14}, &Ichigo::skill_3_Keyover, &Ichigo::skill_3_end);
    }
    void skill_3_Keyover() {
        for (GameObject* unit : Global::objectList) {
            Role* hero = unit->asRole();
            if (hero != nullptr && hero->oldCamp == Camp::player && isWithin(skill_3_Range, *hero)) {
                hero->receiveSP(cellNumber(Slot::skill3));
            }
        }
        Global::redraw(Global::headItem);
    }

    // The wave shows first, then fells everyone in front.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {11, 23}, &Ichigo::super_Keyover, &Ichigo::super_end);
    }
    void super_Keyover(GAFMovieClip& clip) {
        if (isAtKey(clip, 11)) return showOn(*this, {"yh_super_eff", 1.5 * sign(moveDir)}, {0, -100});
        strikeArea({.maxDy = 150, .frontal = true},
                   {.slot = Slot::super, .kind = Hurt::daodi, .drift = Drift::away, .timed = true});
    }
};

}  // namespace vantor
