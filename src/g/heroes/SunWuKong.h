// Koi.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Stuns and fells whole groups with his oar; his super turns him into a dragon.
class SunWuKong : public TransformingHero {
public:
    SunWuKong() : TransformingHero({10, "swk", 400, 6}, "cj", {3, 10, 17}) {}

private:
    // A splash that stuns everyone around.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {9}, &SunWuKong::skill_1_Keyover, &SunWuKong::skill_1_end);
    }
    void skill_1_Keyover() {
        showOn(*this, {"swk_s1_eff", 2, Effect::slow});
        strikeArea({}, {.slot = Slot::skill1, .kind = Hurt::yun, .timed = true});
    }

    // A sweep that fells everyone straight ahead.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {26}, &SunWuKong::skill_2_Keyover, &SunWuKong::skill_2_end);
    }
    void skill_2_Keyover() { fellLane(Slot::skill2); }

    // A slower wave that does the same.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {54}, &SunWuKong::skill_3_Keyover, &SunWuKong::skill_3_end);
    }
    void skill_3_Keyover() { fellLane(Slot::skill3); }
};

}  // namespace vantor
