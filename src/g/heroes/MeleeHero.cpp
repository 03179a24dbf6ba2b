/*
 * Runs the melee attack, whose key step checks the lock afresh at each blow, and the switch into
 * and out of a transformed hero's second form.
 */
#include "g/heroes/MeleeHero.h"

namespace vantor {

void MeleeHero::doNormalAttack() {
    Role::doNormalAttack();
    // awaitNextAttack() restarts it again, so a finished attack counts its interval from its end,
    // one broken off from its start.
    restartCooldown(Slot::normal);
    perform("atk", keys_, &MeleeHero::normal_Keyover, &MeleeHero::normal_end);
}

void MeleeHero::normal_Keyover() {
    // Comes first because the checks below read through the pointer.
    if (!Global::checkObject(lockTarget)) lockTarget = nullptr;
    if (livingLock() == nullptr || !canReach(*lockTarget)) return setToFindAttack();
    strike(*lockTarget, {.slot = Slot::normal,
                         .divisor = static_cast<int>(keys_.size()),
                         .push = skillActDis[Slot::normal],
                         .canCrit = critical_ == Crit::possible});
}

void TransformingHero::doSuperSkill() {
    Role::doSuperSkill();
    // A second takeForm(true) would double the already doubled `def`.
    if (!isTransformation) perform("super", &TransformingHero::super_end);
}

void TransformingHero::takeForm(bool transformed) {
    constexpr double factor = 2;
    isTransformation = transformed;
    if (transformed) transformationTime = now();
    tranRate = transformed ? factor : 1;
    // Not half of the present figure: a level-up meanwhile has already undone the doubling.
    def = transformed ? toInt(def * factor) : oldDef;
    roleName = transformed ? transformedName_ : ownName_;
    change_MC("wait");
    setToFindAttack();
}

}  // namespace vantor
