// Iron Ox.
#pragma once

#include <utility>

#include "g/heroes/MeleeHero.h"

namespace vantor {

// A wrestler. His grab is one long move that anything may cut short, so every change of his clip ends it.
class Seiya : public MeleeHero {
public:
    Seiya() : MeleeHero({8, "xs", 600, 11}, {8, 16, 25}, Crit::possible) {}

private:
    // Four quick blows.
    void doSkill1() override {
        Role::doSkill1();
        perform("skill1", {15, 18, 21, 24}, &Seiya::skill_1_Keyover, &Seiya::skill_1_end);
    }
    void skill_1_Keyover() { strikeLock({.slot = Slot::skill1, .divisor = 4, .rounding = Rounding::up}); }

    // Ploughs everyone in front away.
    void doSkill2() override {
        Role::doSkill2();
        perform("skill2", {16}, &Seiya::skill_2_Keyover, &Seiya::skill_2_end);
    }
    void skill_2_Keyover() {
        Area furrow = lane();
        furrow.alive = true;
        strikeArea(furrow, {.slot = Slot::skill2, .push = skillActDis[Slot::skill2]});
    }

    // The grab: a dash, up out of sight with the lock, down head first, and the slam.
    void doSkill3() override {
        if (lockTarget != nullptr && lockTarget->isBuilding()) return;
        endGrab();
        Role::doSkill3();
        becomeBusy();
        if (lockTarget == nullptr) return seizeLock();
        turnClip(dirTo(*lockTarget));
        dash(shortOfLock(20), &Seiya::seizeLock);
    }
    void seizeLock() {
        followUp("skill3", {}, {}, &Seiya::slam);
        oldY = toInt(y);
        Fighter* target = livingFighter();
        if (target == nullptr) return;
        turnClip(dirTo(*target));
        holdClip();
        target->seize(*this, oldY);
        seized_ = target;
        grabbing_ = true;
        flyTo(-100, [this] { dive(); });
    }
    void dive() {
        // Nobody to bring down: he lets go and plays the move out up there; its end, or whatever cuts it
        // short, grounds him.
        if (lockTarget == nullptr) {
            release();
            return crouch();
        }
        setUpsideDown(true);
        if (Fighter* target = carried()) target->setUpsideDown(true);
        flyTo(oldY - 150, [this] { touchDown(); });
    }
    void touchDown() {
        standOnGround(*this);
        if (Fighter* target = carried()) standOnGround(*target);
        crouch();
    }
    void crouch() {
        resumeClip();
        mc->gotoAndPlay(17);
    }
    void slam() {
        if (Fighter* target = carried(); target != nullptr && target->isAlive()) {
            target->putDown();
            strike(*target, {.slot = Slot::skill3, .kind = Hurt::daodi, .timed = true});
            letGo(*target);
        }
        endGrab();
        standOnGround(*this);
        skill_3_end();
    }

    // Fells everyone in front and drags them in.
    void doSuperSkill() override {
        Role::doSuperSkill();
        perform("super", {23}, &Seiya::super_Keyover, &Seiya::super_end);
    }
    void super_Keyover() {
        strikeArea({.frontal = true, .alive = true},
                   {.slot = Slot::super, .kind = Hurt::daodi, .drift = Drift::toward, .timed = true});
    }

    void change_MC(std::string_view str) override {
        endGrab();
        Role::change_MC(str);
    }
    void endGrab() {
        if (!std::exchange(grabbing_, false)) return;
        haltMotion();
        standOnGround(*this);
        release();
    }
    void release() {
        Fighter* target = carried();
        seized_ = nullptr;
        if (target != nullptr) letGo(*target);
    }
    static void letGo(Fighter& target) {
        target.putDown();
        if (target.state == State::pause) target.setToFindAttack();
    }

    // Null once the seized one has died, which puts it down.
    Fighter* carried() const { return seized_ != nullptr && seized_->isCarriedBy(*this) ? seized_ : nullptr; }
    void flyTo(double height, Callback then) {
        // The target's tween is the older one, so it has ended when `then` runs.
        if (Fighter* target = carried()) platform().tweens.to(*target, glideSeconds, {.y = height});
        glide({.y = height}, std::move(then));
    }
    void standOnGround(Fighter& fighter) const {
        fighter.setUpsideDown(false);
        fighter.y = oldY;
    }

    Fighter* seized_ = nullptr;  // from the seizure until he lets go
    bool grabbing_ = false;      // from the seizure until the grab ends, which grounds him
    int oldY = 0;                // the ground meanwhile, to the whole pixel
};

}  // namespace vantor
