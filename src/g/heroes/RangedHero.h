// The heroes that throw.
#pragma once

#include "g/heroes/Hero.h"

namespace vantor {

// What a ranged hero's normal attack throws.
struct Missile {
    const char* picture;
    double height;  // of its start above the hero's feet
    double scale = 1;
    bool spins = false;
};

// Its normal attack throws three missiles at the lock; the computer then often changes its ground.
class RangedHero : public Hero {
public:
    void doNormalAttack() override;

protected:
    RangedHero(const Identity& identity, Keys keys, Missile missile)
        : Hero(identity), keys_(std::move(keys)), missile_(missile) {}

    void findNormalAttack() override;
    // Drops a lock that has left the list or, alive, the normal reach; returns what is left.
    GameObject* lockInRange();

private:
    void normal_Keyover();
    void normal_end();

    Keys keys_;
    Missile missile_;
};

}  // namespace vantor
