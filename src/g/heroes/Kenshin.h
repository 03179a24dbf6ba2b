// Ink Scholar.
#pragma once

#include "g/heroes/MeleeHero.h"

namespace vantor {

// Bounces his target with quick strokes, and signs off on the nearest enemy.
class Kenshin : public MeleeHero {
public:
    Kenshin() : MeleeHero({12, "jx", 500, 6}, {6, 11, 18}, Crit::possible) {}

private:
    // One level stroke, before and behind.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {16}, &Kenshin::skill_1_Keyover, &Kenshin::skill_1_end);
    }
    void skill_1_Keyover() { strikeArea(wholeLane(), {.slot = Slot::skill1}); }

    // A dash that bounces the lock on arrival.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {10}, &Kenshin::skill_2_Keyover, &Kenshin::skill_2_end);
    }
    void skill_2_Keyover() { lunge(Turn::toLock, &Kenshin::skill_2_fly_over); }
    void skill_2_fly_over() { strikeLock({.slot = Slot::skill2, .kind = Hurt::tan}); }

    // Bounces the lock.
    void doSkill3() override {
        Role::doSkill3();
        perform("skill3", {6}, &Kenshin::skill_3_Keyover, &Kenshin::skill_3_end);
    }
    void skill_3_Keyover() { strikeLock({.slot = Slot::skill3, .kind = Hurt::tan}); }

    // Lifts the nearest enemy, and strikes it as the brush comes to rest.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {6}, &Kenshin::super_Keyover, &Kenshin::super_end);
        lockNearest();
        if (lockTarget != nullptr) showOn(*lockTarget, {"jx_ljf", 2});
    }
    void super_Keyover() { floatAndPushLock(); }
    void super_end() {
        strikeLock({.slot = Slot::super, .push = skillActDis[Slot::super]});
        setToFindAttack();
    }
};

}  // namespace vantor
