// Forge Heart.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Stuns, brands and fells with her hammer; her super clads her in furnace armour.
class Trunks : public TransformingHero {
public:
    Trunks() : TransformingHero({14, "Trunks", 700, 9}, "cjTrunks", {8, 17, 27}) {}

private:
    // Stuns the lock.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {11}, &Trunks::skill_1_Keyover, &Trunks::skill_1_end);
    }
    void skill_1_Keyover() {
        strikeLock({.slot = Slot::skill1, .kind = Hurt::yun, .drift = Drift::toward, .timed = true});
    }

    // Sets the lock on fire.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {18}, &Trunks::skill_2_Keyover, &Trunks::skill_2_end);
        turnIfLockIsLeft();
    }
    void skill_2_Keyover() { strikeLock({.slot = Slot::skill2, .kind = Hurt::fire}); }

    // Fells everyone straight ahead.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {12}, &Trunks::skill_3_Keyover, &Trunks::skill_3_end);
    }
    void skill_3_Keyover() { fellLane(Slot::skill3); }
};

}  // namespace vantor
