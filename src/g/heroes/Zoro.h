// Maple Blade.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Her effects keep the time: one strikes as it fades, and her super lasts as long as its storm.
class Zoro : public MeleeHero {
public:
    Zoro() : MeleeHero({4, "zoro", 1000, 9}, {11, 17, 28}, Crit::possible) {}

private:
    // Sets the lock on fire.
    void doSkill1() override {
        Role::doSkill1();
        perform("s1", {6}, &Zoro::skill_1_Keyover, &Zoro::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .kind = Hurt::fire}); }

    // A dash and a cut, which bounces the lock once its glint has gone.
    void doSkill2() override {
        Role::doSkill2();
        perform("s2", {14}, &Zoro::skill_2_Keyover, &Zoro::skill_2_end);
    }
    void skill_2_Keyover() { lunge(Turn::toLock, &Zoro::skill_2_fly_over); }
    void skill_2_fly_over() {
        const Callback cut = [this] { strikeLock({.slot = Slot::skill2, .kind = Hurt::tan}); };
        showAt(position(), {.timeline = "zoro_s2_eff", .scale = 1.5, .facing = true, .then = cut});
    }

    // A spin that pushes everyone back.
    void doSkill3() override {
        Role::doSkill3();
        perform("s3", {11}, &Zoro::skill_3_Keyover, &Zoro::skill_3_end);
    }
    void skill_3_Keyover() {
        showAt(position(), {.timeline = "zoro_s3_eff", .scale = 1.5, .facing = true});
        strikeArea({}, {.slot = Slot::skill3, .push = skillActDis[Slot::skill3]});
    }

    // A storm of leaves that lifts everyone around. She holds her last pose until it is over.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {5}, &Zoro::super_Keyover, {});
    }
    void super_Keyover() {
        showAt(position(), {.timeline = "zoro_super_eff", .scale = 2, .fps = Effect::slow, .then = [this] {
                                super_end();
                            }});
        const Blow storm{.slot = Slot::super, .kind = Hurt::fk, .drift = Drift::toward};
        for (GameObject* victim : strikeArea({.alive = true}, storm))
            showOn(*victim, {"zoro_super_eff", 1.5});
    }
};

}  // namespace vantor
