// Firecracker.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Fires rockets and sparks, and can go up with the biggest one herself.
class Vegeta : public MeleeHero {
public:
    Vegeta() : MeleeHero({13, "bjt", 1000, 7}, {2, 9, 15}, Crit::never) {}

private:
    // A rocket at each of up to three enemies.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {7}, &Vegeta::skill_1_Keyover, &Vegeta::skill_1_end);
    }
    void skill_1_Keyover() { volley({.slot = Slot::skill1, .picture = "ball"}); }

    // Three bangs straight ahead.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {17, 22, 26}, &Vegeta::skill_2_Keyover, &Vegeta::skill_2_end);
    }
    void skill_2_Keyover() {
        strikeArea(
            {.maxDy = 100, .frontal = true},
            {.slot = Slot::skill2, .divisor = 3, .rounding = Rounding::rateFirst, .drift = Drift::away});
    }

    // Blows up everyone around and, if the clip reaches its end, herself.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {7}, &Vegeta::skill_3_Keyover, &Vegeta::skill_3_end);
        showAt(position(), {.timeline = "bjt_dead_eff", .scale = 5, .facing = true});
    }
    void skill_3_Keyover() { strikeArea({}, {.slot = Slot::skill3}); }
    void skill_3_end() {
        restartCooldown(Slot::skill3);
        setToDead();
    }

    // Sets everyone in front on fire.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {33}, &Vegeta::super_Keyover, &Vegeta::super_end);
    }
    void super_Keyover() {
        strikeArea({.frontal = true, .alive = true}, {.slot = Slot::super, .kind = Hurt::fire});
    }
};

}  // namespace vantor
