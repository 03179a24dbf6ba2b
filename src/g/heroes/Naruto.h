// Paper Kite.
#pragma once

#include "g/heroes/RangedHero.h"

namespace vantor {

// Throws darts, closes in for a juggle or a stun, and cuts out a double that fights beside her.
class Naruto : public RangedHero {
public:
    Naruto()
        : RangedHero({1, "Naruto", 600, 8}, {7, 14, 21}, {.picture = "feibiao", .height = 40, .scale = 0.5}) {
    }

private:
    // A pinwheel that grows as it flies.
    void doSkill1() override {
        Role::doSkill1();
        perform("lxw", {13}, &Naruto::skill_1_Keyover, &Naruto::skill_1_end);
    }
    // The lock is checked at key 13, not when the skill starts, so one that has meanwhile left the
    // normal reach gets no pinwheel, though the clip plays on.
    void skill_1_Keyover() {
        const GameObject* target = lockInRange();
        if (target == nullptr) return;
        Bullet& pinwheel = shoot(*target, {.slot = Slot::skill1,
                                           .picture = "lxw",
                                           .divisor = 3,
                                           .push = skillActDis[Slot::skill1],
                                           .from = {0, -70},
                                           .aimHeight = 30});
        pinwheel.zoom = pinwheel.rote = pinwheel.flash = true;
    }

    // A dash, three kicks that carry both upward, and a last one that leaves the lock floating.
    void doSkill2() override {
        Role::doSkill2();
        perform("fen", &Naruto::skill_2_fen_over);
    }
    // The loop settings belong to the clip in mc, so they must follow followUp, which starts the
    // kicks. Without a lock she kicks on the spot.
    void skill_2_fen_over() {
        followUp("ti", {}, {}, &Naruto::skill_2_end);
        mc->loop = mc->doLoop = true;
        mc->loopTimes = 4;
        mc->loopCallBack = [this](GAFMovieClip&) { skill_2_loop(); };
        if (lockTarget == nullptr) return;
        face(lockIsLeft() ? Dir::left : moveDir);
        // Stops 60 short, on the side she comes from: with the lock at 300, she lands at 360 from
        // 500, or at 240 from 100.
        dashHeld({lockTarget->x + (lockIsLeft() ? kickGap : -kickGap), lockTarget->y});
    }
    // Both rise by the same 10 per loop, which keeps them level. A building is struck but not
    // lifted, and without a living lock she rises alone.
    void skill_2_loop() {
        if (GameObject* target = livingLock()) {
            target->showBlood();
            target->change_MC("hurt");
            strike(*target,
                   {.slot = Slot::skill2, .divisor = 4, .rounding = Rounding::up, .kind = Hurt::noAct});
            turnClip(opposite(clipDir()));
            x = target->x + (target->x > 0 ? kickGap : -kickGap);
            if (!target->isBuilding()) target->y -= kickLift;
        }
        y -= kickLift;
    }
    // Hides the base version, so it must call Hero::skill_2_end itself, whether or not there was a
    // fighter to float.
    void skill_2_end() {
        if (Fighter* target = livingFighter()) {
            writeTime(*target, Hurt::fk, Slot::skill2);
            target->setFukong();
        }
        Hero::skill_2_end();
    }

    // Slips past the lock and stuns it from behind.
    void doSkill3() override {
        Role::doSkill3();
        perform("qns_1", &Naruto::skill_3_he_over);
    }
    void skill_3_he_over() {
        if (lockTarget == nullptr) return skill_3_end();
        turnClip(dirTo(*lockTarget));
        dash(pastLock(100), &Naruto::skill_3_fly_over);
    }
    // The lock is tested again because it may be gone after the dash. She now stands beyond it, so
    // she has to turn round before key 10 strikes.
    void skill_3_fly_over() {
        followUp("qns_2", {10}, &Naruto::skill_3_Keyover, &Naruto::skill_3_end);
        if (lockTarget != nullptr) face(lockIsLeft() ? Dir::left : Dir::right);
    }
    void skill_3_Keyover() {
        strikeLock({.slot = Slot::skill3, .kind = Hurt::yun, .drift = Drift::toward, .timed = true});
    }

    // A double of her own level and size drops from the sky.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("fen", &Naruto::super_Over);
    }
    // Copies x but not y: the double starts at its default height, and the dash to 30 below hers
    // makes the fall. Camp, level and scale are set before addObject, so it joins the field
    // complete.
    void super_Over() {
        const auto clone = std::make_shared<Naruto>();
        clone->isVirtual = true;
        clone->virtualTime = now();
        clone->camp = camp;
        clone->oldCamp = oldCamp;
        clone->lv = lv;
        clone->scaleNum = scaleNum;
        clone->scaleX = scaleX;
        clone->scaleY = scaleY;
        clone->x = x;
        Global::addObject(clone);
        clone->dash({x + 10, y + 30}, {});
        isSummon = true;
        summonTime = now();
        setToFindAttack();
    }

    static constexpr double kickGap = 60, kickLift = 10;
};

}  // namespace vantor
