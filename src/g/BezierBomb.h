// The lobbed projectile.
#pragma once

#include "g/GameObject.h"

namespace vantor {

// A creep's bomb. It flies along a curve from where it was placed, bounces, and bursts on every enemy
// around. It moves by tweens alone, so it goes straight onto the scene and into no list.
class BezierBomb : public GameObject {
public:
    BezierBomb(const GameObject& thrower, Point apex, Point landing, Dir drift);

    Point top, to;  // the curve passes through the one and ends at the other
    Dir dir;        // the way it bounces

protected:
    void init() override;

private:
    void fly_over();
    void burst();
    void bom_kill();
};

}  // namespace vantor
