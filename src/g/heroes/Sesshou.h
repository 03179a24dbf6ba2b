// Bronze Bell.
#pragma once

#include "g/Clips.h"
#include "g/heroes/MeleeHero.h"

namespace vantor {

// Slow, heavy blows; for a time after its super, no hit can dent it.
class Sesshou : public MeleeHero {
public:
    Sesshou() : MeleeHero({21, "Sesshou", 800, 9}, {9, 18}, Crit::never) {}

private:
    // A quick blow.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {11}, &Sesshou::skill_1_Keyover, &Sesshou::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1}); }

    // A slow one.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {23}, &Sesshou::skill_2_Keyover, &Sesshou::skill_2_end);
    }
    void skill_2_Keyover() { strikeLock({.slot = Slot::skill2}); }

    // Three tolls at everyone in front.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {24, 34, 37}, &Sesshou::skill_3_Keyover, &Sesshou::skill_3_end);
    }
    void skill_3_Keyover() {
        strikeArea({.maxDy = 150, .frontal = true},
                   {.slot = Slot::skill3, .divisor = 3, .drift = Drift::away});
    }

    // Invulnerability. Only a hit notices that it is over, so the aura stays until one comes.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {12}, &Sesshou::super_Keyover, &Sesshou::super_end);
    }
    void super_Keyover() {
        inPower = true;
        powerTime = now();
        powerCDTime = secondsToMs(cellNumber(Slot::super));
        removeEffMC();
        eff = playClip(*this, "Sesshou_super_eff");
    }
    void hurt(int n, Hurt d, int dis, bool bj) override {
        if (inPower && !hasPassed(powerCDTime, powerTime)) return;
        inPower = false;
        removeEffMC();
        Role::hurt(n, d, dis, bj);
    }
    void removeEffMC() { discard(eff); }

    bool inPower = false;
    int powerTime = 0, powerCDTime = 10000;
    ClipPtr eff;  // the aura
};

}  // namespace vantor
