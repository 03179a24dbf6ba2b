// Misty Rain.
#pragma once

#include "g/Clips.h"
#include "g/heroes/MeleeHero.h"

namespace vantor {

// Slips blows, dives on her target and sends a torrent ahead.
class Sasuke : public MeleeHero {
public:
    Sasuke() : MeleeHero({2, "zz", 400, 8}, {8, 14, 22}, Crit::never) {}

private:
    // A sidestep. When it is ready, the computer spends it on the next hit.
    void doSkill1() override {
        Role::doSkill1();
        perform("tss", &Sasuke::skill_1_end);
    }
    void hurt(int n, Hurt d, int dis, bool bj) override {
        if (canAnswerWith(Slot::skill1)) return doSkill1();
        Role::hurt(n, d, dis, bj);
    }

    // Leaps above the lock and dives on it.
    void doSkill2() override {
        Role::doSkill2();
        becomeBusy();
        if (lockTarget == nullptr) return skill_2_fly_over();
        face(dirTo(*lockTarget));
        dash({shortOf(*lockTarget, 60), lockTarget->y - diveHeight}, &Sasuke::skill_2_fly_over);
    }
    void skill_2_fly_over() {
        if (lockTarget != nullptr) moveDir = dirTo(*lockTarget);
        followUp("ywy", {13}, &Sasuke::skill_2_Keyover, &Sasuke::skill_2_end);
    }
    void skill_2_Keyover() { strikeLock({.slot = Slot::skill2, .kind = Hurt::daodi, .timed = true}); }
    void skill_2_end() {
        y += diveHeight;
        if (y > GameUtil::sceneHeight) y = GameUtil::sceneHeight - 20;
        Hero::skill_2_end();
    }

    // A torrent that strikes on a key of its own. The cooldown counts from its release.
    void doSkill3() override {
        Role::doSkill3();
        perform("s3", {10}, &Sasuke::skill_3_Keyover, &Sasuke::setToFindAttack);
    }
    void skill_3_Keyover() {
        restartCooldown(Slot::skill3);
        const Callback hit = whileAlive([this] {
            strikeArea({.maxDy = 150, .frontal = true}, {.slot = Slot::skill3, .drift = Drift::away});
        });
        const ClipPtr torrent = playStrike(*Global::scene, "zz_shandian", 5, hit);
        torrent->moveTo({x, y - 50});
        torrent->setScale(2.5 * sign(moveDir));
    }

    // A downpour all around.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("s3", {10}, &Sasuke::super_Keyover, &Sasuke::super_end);
    }
    void super_Keyover() {
        for (GameObject* victim :
             strikeArea({.alive = true}, {.slot = Slot::super, .push = 10, .pushesRight = true})) {
            showAt(victim->position(), {"zz_s4", 2, Effect::slow});
        }
    }

    static constexpr double diveHeight = 100;
};

}  // namespace vantor
