// The straight projectile.
#pragma once

#include <string>

#include "g/GameObject.h"

namespace vantor {

// Flies ever faster to a fixed point and hits the first enemy that it passes. The shooter adds what it
// carries and hands it to `Global::addBullet`. One that weakens has `inReduceDamage` set, the percentage
// in `oldDamage` and the length in `reduceDamageCDTime`.
class Bullet : public GameObject {
public:
    Bullet(GameObject& shooter, std::string picture, Point from, Point aim);

    std::string pic;     // a region of the battle's atlas
    int distance = 0;    // the push of its hit
    bool flash = false;  // where it ends
    bool zoom = false;   // grows as it flies
    bool rote = false;   // spins

    void update() override;

protected:
    void init() override;

private:
    void move();
    void findToHit();
    void remove();

    double moveX = 0, moveY = 0;  // the last step
    bool over = false;            // leaves at its next update
};

}  // namespace vantor
