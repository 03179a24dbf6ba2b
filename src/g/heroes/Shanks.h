// Tea Sage.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Scalds his enemies, and sips his way to his super.
class Shanks : public MeleeHero {
public:
    Shanks() : MeleeHero({22, "Shanks", 900, 12}, {12, 25, 35}, Crit::never) {}

private:
    // Three pours.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {23, 26, 30}, &Shanks::skill_1_Keyover, &Shanks::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .divisor = 3, .rounding = Rounding::up}); }

    // Steam all around, which interrupts nobody.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {8}, &Shanks::skill_2_Keyover, &Shanks::skill_2_end);
    }
    void skill_2_Keyover() {
        for (GameObject* victim : strikeArea({.alive = true}, {.slot = Slot::skill2, .kind = Hurt::noAct})) {
            showOn(*victim, {"Shanks_skill2_eff", 2});
        }
    }

    // A sip of energy. When it is ready, the computer takes it in place of the next hit.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {16}, &Shanks::skill_3_Keyover, &Shanks::skill_3_end);
    }
    void skill_3_Keyover() { addSP_Num(cellNumber(Slot::skill3)); }
    void hurt(int n, Hurt d, int dis, bool bj) override {
        if (canAnswerWith(Slot::skill3)) return doSkill3();
        Role::hurt(n, d, dis, bj);
    }

    // Stuns everyone around.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {13}, &Shanks::super_Keyover, &Shanks::super_end);
    }
    void super_Keyover() {
        strikeArea({.alive = true}, {.slot = Slot::super, .kind = Hurt::yun, .timed = true});
    }
};

}  // namespace vantor
