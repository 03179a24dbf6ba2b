// Lute Song.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Strikes with rings of sound.
class Byakuya : public MeleeHero {
public:
    Byakuya() : MeleeHero({20, "xmbz", 1000, 7}, {7, 15, 25}, Crit::never) {}

private:
    // A chord at everyone in front.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {37}, &Byakuya::skill_1_Keyover, &Byakuya::skill_1_end);
    }
    void skill_1_Keyover() {
        strikeArea({.maxDy = 150, .frontal = true}, {.slot = Slot::skill1, .drift = Drift::away});
    }

    // Rings all around.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {22}, &Byakuya::skill_2_Keyover, &Byakuya::skill_2_end);
    }
    void skill_2_Keyover() { strikeArea({}, {.slot = Slot::skill2}); }

    // A note that bounces the lock and bursts where it flies.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {35}, &Byakuya::skill_3_Keyover, &Byakuya::skill_3_end);
    }
    void skill_3_Keyover() {
        if (const GameObject* victim = strikeLock({.slot = Slot::skill3, .kind = Hurt::tan}))
            showAt(victim->position(), {"xmbz_s3_eff", 1, Effect::slow});
    }

    // Fells everyone around and draws them in.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {43}, &Byakuya::super_Keyover, &Byakuya::super_end);
    }
    void super_Keyover() {
        strikeArea({.alive = true}, {.slot = Slot::super, .kind = Hurt::daodi, .drift = Drift::toward});
    }
};

}  // namespace vantor
