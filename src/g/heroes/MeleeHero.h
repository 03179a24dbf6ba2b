// The two kinds of hero that fight at arm's length.
#pragma once

#include "g/heroes/Hero.h"

namespace vantor {

// Whether the hits of a normal attack can be critical.
enum class Crit { never, possible };

// Its normal attack shares its damage out over a few blows on the lock, and breaks off when the lock is
// gone or out of reach.
class MeleeHero : public Hero {
public:
    void doNormalAttack() override;

protected:
    MeleeHero(const Identity& identity, Keys keys, Crit critical)
        : Hero(identity), keys_(std::move(keys)), critical_(critical) {}

private:
    void normal_Keyover();
    void normal_end() { awaitNextAttack(); }

    Keys keys_;
    Crit critical_;
};

// Its super turns it, for a time, into a form with clips of its own, double damage and double defence.
class TransformingHero : public MeleeHero {
public:
    void doSuperSkill() override;

protected:
    TransformingHero(const Identity& identity, const char* transformedName, Keys keys)
        : MeleeHero(identity, std::move(keys), Crit::never),
          ownName_(identity.roleName),
          transformedName_(transformedName) {}

    void transformationOver() override { takeForm(false); }

private:
    void super_end() { takeForm(true); }
    void takeForm(bool transformed);

    const char* ownName_;
    const char* transformedName_;
};

}  // namespace vantor
