// Moon Rabbit.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Cuts with moonlight, and is behind whoever strikes at her.
class Mihawk : public MeleeHero {
public:
    Mihawk() : MeleeHero({23, "Mihawk", 1000, 14}, {13, 24, 34}, Crit::never) {}

private:
    // A crescent at everyone in front.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {36}, &Mihawk::skill_1_Keyover, &Mihawk::skill_1_end);
    }
    void skill_1_Keyover() {
        strikeArea({.maxDy = 150, .frontal = true}, {.slot = Slot::skill1, .drift = Drift::away});
    }

    // A halo on everyone around.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {27}, &Mihawk::skill_2_Keyover, &Mihawk::skill_2_end);
    }
    void skill_2_Keyover() {
        for (const GameObject* victim : strikeArea({}, {.slot = Slot::skill2})) {
            showAt(victim->position(), {"Mihawk_skill2_eff", 2, Effect::slow});
        }
    }

    // Dashes through the lock and bounces it, with her back to it. When it is ready and she is not busy, the
    // computer answers a hit with it.
    void doSkill3() override {
        Role::doSkill3();
        becomeBusy();
        if (lockTarget == nullptr) return skill_3_fly_over();
        change_MC("wait");
        holdClip();
        dash(pastLock(100), &Mihawk::skill_3_fly_over);
    }
    void skill_3_fly_over() {
        followUp("skill3", {13}, &Mihawk::skill_3_Keyover, &Mihawk::skill_3_end);
        if (lockTarget != nullptr) turnClip(opposite(dirTo(*lockTarget)));
    }
    void skill_3_Keyover() { strikeLock({.slot = Slot::skill3, .kind = Hurt::tan}); }
    void hurt(int n, Hurt d, int dis, bool bj) override {
        if (!isDead() && state != State::skill && canAnswerWith(Slot::skill3)) return doSkill3();
        Role::hurt(n, d, dis, bj);
    }

    // A full moon on the whole field in front.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {41}, &Mihawk::super_Keyover, &Mihawk::super_end);
    }
    void super_Keyover() { strikeArea({.frontal = true}, {.slot = Slot::super, .drift = Drift::away}); }
};

}  // namespace vantor
