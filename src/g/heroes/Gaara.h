// Jade Tortoise.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Hardens his shell, and raises jade under his enemies without moving them.
class Gaara : public MeleeHero {
public:
    Gaara() : MeleeHero({18, "Gaara", 700, 7}, {5, 19, 25}, Crit::possible) {}

private:
    // Raises his defence by a percentage, for a time.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {8}, &Gaara::skill_1_Keyover, &Gaara::skill_1_end);
    }
    void skill_1_Keyover() {
        def = toInt(std::ceil(oldDef * (100.0 + startDefenceBuff(Slot::skill1)) / 100));
    }

    // Freezes the lock.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {16}, &Gaara::skill_2_Keyover, &Gaara::skill_2_end);
        turnIfLockIsLeft();
    }
    void skill_2_Keyover() {
        if (GameObject* victim = strikeLock({.slot = Slot::skill2, .kind = Hurt::ice}))
            showOn(*victim, {"Gaara_skill2_eff"});
    }

    // A spike under the lock.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {16}, &Gaara::skill_3_Keyover, &Gaara::skill_3_end);
    }
    void skill_3_Keyover() {
        if (GameObject* victim = strikeLock({.slot = Slot::skill3, .kind = Hurt::noAct}))
            showOn(*victim, {"Gaara_skill3_eff"});
    }

    // Peaks under everyone around.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {16}, &Gaara::super_Keyover, &Gaara::super_end);
    }
    void super_Keyover() {
        const Blow peaks{.slot = Slot::super, .kind = Hurt::noAct, .drift = Drift::away};
        for (GameObject* victim : strikeArea({}, peaks)) showOn(*victim, {"Gaara_super_eff"});
    }
};

}  // namespace vantor
